// Making a temporary file on Linux (and in the browser's file system):
// open with O_EXCL, which never opens what is there, and O_NOFOLLOW, which
// never follows a link. The rest is temporary_file.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_copy.h"
#include "platform/temporary_file.h"

namespace platform::os {

NewFile createNewFile(const char* name, std::FILE** stream) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0) {
    *stream = ::fdopen(fd, "w");
    if (*stream != nullptr) return NEW_FILE_OPEN;
    const int error = errno;
    ::close(fd);
    ::unlink(name);
    errno = error;
    return NEW_FILE_FAILED;
  }
  if (errno != EEXIST) return NEW_FILE_FAILED;
  struct stat info {};
  return ::lstat(name, &info) == 0 && S_ISDIR(info.st_mode) ? NEW_FILE_FOLDER_THERE : NEW_FILE_TAKEN;
}

void removeName(const char* name) { ::unlink(name); }

int copyModifiedTime(std::FILE* source, std::FILE* copy) {
  struct stat info {};
  if (::fstat(::fileno(source), &info) != 0) return 0;  // no time to give: the copy keeps its own
  const struct timespec times[2] = {info.st_mtim, info.st_mtim};
  return ::futimens(::fileno(copy), times) == 0 ? 0 : errno;
}

}  // namespace platform::os
