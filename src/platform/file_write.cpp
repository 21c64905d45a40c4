// Writing the game's files without trusting what already stands at their
// names: every file is made afresh under a name nobody holds and renamed
// into place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (!temporaryFileName(path, index, temporary, capacity)) {
      errno = ENAMETOOLONG;
      return nullptr;
    }
    const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      std::FILE* stream = ::fdopen(fd, "w");
      if (stream != nullptr) return stream;
      const int error = errno;
      ::close(fd);
      ::unlink(temporary);
      errno = error;
      return nullptr;
    }
    if (errno != EEXIST) return nullptr;  // no folder, no room, no right: no other name helps
    // Taken. The name is not used again in this call, even when what holds
    // it can be removed: a writer that made it may still rename it.
    struct stat info {};
    if (::lstat(temporary, &info) == 0 && S_ISDIR(info.st_mode)) {
      lastError = EISDIR;
    } else {
      ::unlink(temporary);  // a leftover, a link or a FIFO: only the name goes
      lastError = EEXIST;
    }
  }
  temporary[0] = '\0';
  errno = lastError;
  return nullptr;
}

int replaceWithTemporary(const char* temporary, const char* path) {
  if (::rename(temporary, path) == 0) return 1;
  const int error = errno;
  ::unlink(temporary);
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
