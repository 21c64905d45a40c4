// Writing the game's files without trusting what already stands at their
// names: every file is made afresh under a name nobody holds and renamed
// into place. The system calls are in the back ends (temporary_file.h).
#include "platform/temporary_file.h"

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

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
    std::FILE* stream = nullptr;
    const os::NewFile made =
        temporaryFileName(path, index, temporary, capacity) ? os::createNewFile(temporary, &stream) : os::NEW_FILE_BAD_NAME;
    switch (made) {
      case os::NEW_FILE_OPEN:
        return stream;
      case os::NEW_FILE_BAD_NAME:
        errno = ENAMETOOLONG;
        return nullptr;
      case os::NEW_FILE_FAILED:
        return nullptr;
      // Taken. The name is not used again in this call, even when what
      // holds it can be removed: a writer that made it may still rename it.
      case os::NEW_FILE_FOLDER_THERE:
        lastError = EISDIR;
        break;
      case os::NEW_FILE_TAKEN:
        os::removeName(temporary);  // a leftover, a link or a FIFO: only the name goes
        lastError = EEXIST;
        break;
    }
  }
  temporary[0] = '\0';
  errno = lastError;
  return nullptr;
}

int replaceWithTemporary(const char* temporary, const char* path) {
  // On Windows rename is MoveFileExW with MOVEFILE_REPLACE_EXISTING |
  // MOVEFILE_WRITE_THROUGH (windows/windows_c_names.cpp): it replaces the
  // target as rename does here.
  if (std::rename(temporary, path) == 0) return 1;
  const int error = errno;
  os::removeName(temporary);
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
