// Writing the game's files on Windows without trusting what already stands
// at their names: every file is made afresh under a name nobody holds
// (CreateFileW with CREATE_NEW, which never opens what is there, a link
// included) and renamed into place with MoveFileExW, which replaces a link
// at the target rather than writing through it.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/windows/windows_text.h"

namespace platform {

int temporaryFileName(const char* path, int index, char* out, int capacity) {
  if (path == nullptr || out == nullptr || capacity <= 0 || index < 0 || index >= kTemporaryNames) return 0;
  const int n = index == 0 ? std::snprintf(out, static_cast<size_t>(capacity), "%s.tmp", path)
                           : std::snprintf(out, static_cast<size_t>(capacity), "%s.tmp%d", path, index);
  return n > 0 && n < capacity ? 1 : 0;
}

std::FILE* createTemporaryFile(const char* path, char* temporary, int capacity) {
  int lastError = EEXIST;
  for (int index = 0; index < kTemporaryNames; ++index) {
    std::wstring wide;
    if (!temporaryFileName(path, index, temporary, capacity) || !wintext::widen(temporary, &wide) || wide.empty()) {
      errno = ENAMETOOLONG;
      return nullptr;
    }
    // Shared for deleting: the file is renamed over its target while open.
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
      if (fd < 0) {
        CloseHandle(handle);
        DeleteFileW(wide.c_str());
        errno = EMFILE;
        return nullptr;
      }
      std::FILE* stream = _fdopen(fd, "wb");
      if (stream != nullptr) return stream;
      const int error = errno;
      _close(fd);
      DeleteFileW(wide.c_str());
      errno = error;
      return nullptr;
    }
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      // Nothing stands there: no folder, no room, no right; no other name helps.
      errno = error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ? ENOENT : EACCES;
      return nullptr;
    }
    // Taken. The name is not used again in this call, even when what holds
    // it can be removed: a writer that made it may still rename it.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
      lastError = EISDIR;
    } else {
      // A leftover or a link: only the name goes (a link to a folder is
      // removed as a folder entry).
      if (!DeleteFileW(wide.c_str())) RemoveDirectoryW(wide.c_str());
      lastError = EEXIST;
    }
  }
  temporary[0] = '\0';
  errno = lastError;
  return nullptr;
}

int replaceWithTemporary(const char* temporary, const char* path) {
  // rename is MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH
  // here (windows_c_names.cpp).
  if (std::rename(temporary, path) == 0) return 1;
  const int error = errno;
  std::remove(temporary);
  errno = error;
  return 0;
}

std::FILE* createFreshFile(const char* path) {
  char temporary[4096];
  std::FILE* stream = createTemporaryFile(path, temporary, sizeof temporary);
  if (stream == nullptr) return nullptr;
  if (!replaceWithTemporary(temporary, path)) {
    const int error = errno;
    std::fclose(stream);
    errno = error;
    return nullptr;
  }
  return stream;
}

}  // namespace platform
