/*
 * Turns UTF-8 names into wide strings and system error codes into errno values; errnoOf only
 * returns its value, so setting errno is left to the caller.
 */
#include "platform/windows/windows_calls.h"

#include <errno.h>

#include "platform/windows/windows_text.h"

namespace wincall {

bool widePath(const char* name, std::wstring* out) {
  // The order matters: widen is never handed a null pointer, and out is tested for emptiness only
  // once widen has succeeded.
  return name != nullptr && wintext::widen(name, out) && !out->empty();
}

bool wideName(const char* name, std::wstring* out) {
  if (widePath(name, out)) return true;
  errno = ENOENT;
  return false;
}

int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      // Success (0) lands here too, so pass only the code of a call that failed, read before
      // another system call can replace it.
      return EIO;
  }
}

}  // namespace wincall
