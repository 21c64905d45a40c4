// Making a temporary file on Windows: CreateFileW with CREATE_NEW, which
// never opens what is there, a link included. The rest (the rename into
// place with MoveFileExW, which replaces a link at the target rather than
// writing through it) is temporary_file.cpp.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/file_copy.h"
#include "platform/temporary_file.h"
#include "platform/windows/windows_calls.h"

namespace platform::os {

NewFile createNewFile(const char* name, std::FILE** stream) {
  std::wstring wide;
  if (!wincall::widePath(name, &wide)) return NEW_FILE_BAD_NAME;
  // Shared for deleting: the file is renamed over its target while open.
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      DeleteFileW(wide.c_str());
      errno = EMFILE;
      return NEW_FILE_FAILED;
    }
    *stream = _fdopen(fd, "wb");
    if (*stream != nullptr) return NEW_FILE_OPEN;
    const int error = errno;
    _close(fd);
    DeleteFileW(wide.c_str());
    errno = error;
    return NEW_FILE_FAILED;
  }
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Nothing stands there: no folder, no room, no right.
    errno = error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ? ENOENT : EACCES;
    return NEW_FILE_FAILED;
  }
  // A link to a folder is not a folder: it is a name that can go.
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  return folder ? NEW_FILE_FOLDER_THERE : NEW_FILE_TAKEN;
}

void removeName(const char* name) {
  std::wstring wide;
  if (!wincall::widePath(name, &wide)) return;
  // A link to a folder is removed as a folder entry.
  if (!DeleteFileW(wide.c_str())) RemoveDirectoryW(wide.c_str());
}

int copyModifiedTime(std::FILE* source, std::FILE* copy) {
  FILETIME written;
  const HANDLE sourceHandle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(source)));
  const HANDLE copyHandle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(copy)));
  if (!GetFileTime(sourceHandle, nullptr, nullptr, &written) || !SetFileTime(copyHandle, nullptr, nullptr, &written))
    return EIO;
  return 0;
}

}  // namespace platform::os
