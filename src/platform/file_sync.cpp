// Flushing saved files to the disk (the web back end has its own, in
// platform/web/web_storage.cpp, where the disk is the browser's storage).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

namespace platform {

int flushFileToDisk(std::FILE* file) {
  if (file == nullptr) return 0;
  return ::fsync(::fileno(file)) == 0 ? 1 : 0;
}

int flushFolderToDisk(const char* folder) {
  if (folder == nullptr) return 0;
  const int fd = ::open(folder[0] != '\0' ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int ok = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: nothing to flush on this file system
  ::close(fd);
  return ok ? 1 : 0;
}

}  // namespace platform
