// Folders the tools make, fill and take away again (a private work folder,
// a scratch game folder that reads as the real one), never following a
// link they meet there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace platform {

int makeFreshFolder(char* pattern) {
  if (pattern == nullptr) {
    errno = EINVAL;
    return 0;
  }
  return ::mkdtemp(pattern) != nullptr ? 1 : 0;
}

int isLink(const char* path) {
  struct stat info {};
  return path != nullptr && ::lstat(path, &info) == 0 && S_ISLNK(info.st_mode) ? 1 : 0;
}

int linkOrCopy(const char* target, const char* at) {
  if (target == nullptr || at == nullptr) {
    errno = EINVAL;
    return 0;
  }
  return ::symlink(target, at) == 0 ? 1 : 0;
}

int exchangePaths(const char* a, const char* b) {
#ifdef RENAME_EXCHANGE
  return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) == 0 ? 1 : 0;
#else
  (void)a;
  (void)b;
  errno = ENOSYS;
  return 0;
#endif
}

int removeTree(const char* path) {
  // remove_all takes links away, never what they point to.
  std::error_code error;
  fs::remove_all(path, error);
  if (error) {
    errno = error.value();
    return 0;
  }
  return 1;
}

}  // namespace platform
