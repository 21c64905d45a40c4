// Reading game files safely: regular files only, never an open that could
// block, and a cap on how much of a file a reader can ever see.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

platform::PathKind kindOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return platform::PATH_REGULAR;
  if (S_ISDIR(info.st_mode)) return platform::PATH_FOLDER;
  return platform::PATH_SPECIAL;
}

void report(platform::OpenProblem* problem, platform::OpenProblem value) {
  if (problem != nullptr) *problem = value;
}

// The first size bytes of fd in a stream of their own, freed by fclose.
std::FILE* copyIntoMemory(int fd, int64_t size) {
  // One byte more than the text: a memory stream keeps its last byte for
  // a terminating zero.
  std::FILE* stream = fmemopen(nullptr, static_cast<size_t>(size) + 1, "w+");
  if (stream == nullptr) return nullptr;
  char chunk[65536];
  int64_t left = size;
  while (left > 0) {
    const ssize_t got = ::read(fd, chunk, static_cast<size_t>(left < static_cast<int64_t>(sizeof chunk) ? left : sizeof chunk));
    if (got <= 0) break;  // the file shrank meanwhile: what was read stands
    if (std::fwrite(chunk, 1, static_cast<size_t>(got), stream) != static_cast<size_t>(got)) break;
    left -= got;
  }
  std::rewind(stream);
  return stream;
}

}  // namespace

namespace platform {

PathKind pathKind(const char* path) {
  struct stat info {};
  if (path == nullptr || path[0] == '\0' || ::stat(path, &info) != 0) return PATH_MISSING;
  return kindOf(info);
}

int fileStamp(const char* path, FileStamp* out) {
  struct stat info {};
  if (out == nullptr || path == nullptr || path[0] == '\0' || ::stat(path, &info) != 0) return 0;
  if (kindOf(info) != PATH_REGULAR) return 0;
  out->bytes = static_cast<int64_t>(info.st_size);
  out->modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  out->changedNs = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  out->inode = static_cast<uint64_t>(info.st_ino);
  out->device = static_cast<uint64_t>(info.st_dev);
  return 1;
}

int resolvePath(const char* path, char* out, int capacity) {
  if (path == nullptr || out == nullptr || capacity <= 0) return 0;
  char resolved[PATH_MAX];
  if (::realpath(path, resolved) == nullptr) return 0;
  const size_t length = std::strlen(resolved);
  if (length >= static_cast<size_t>(capacity)) return 0;
  std::memcpy(out, resolved, length + 1);
  return 1;
}

int pathInsideResolvedFolder(const char* path, const char* resolvedFolder) {
  if (path == nullptr || resolvedFolder == nullptr || resolvedFolder[0] == '\0') return 0;
  char resolvedPath[PATH_MAX];
  if (::realpath(path, resolvedPath) == nullptr) return 0;
  const size_t length = std::strlen(resolvedFolder);
  if (std::strncmp(resolvedPath, resolvedFolder, length) != 0) return 0;
  // "/" resolves to itself and every path lies below it.
  if (length == 1 && resolvedFolder[0] == '/') return resolvedPath[1] != '\0';
  return resolvedPath[length] == '/' && resolvedPath[length + 1] != '\0';
}

int pathInsideFolder(const char* path, const char* folder) {
  if (path == nullptr || folder == nullptr) return 0;
  char resolvedFolder[PATH_MAX];
  if (!resolvePath(folder, resolvedFolder, sizeof resolvedFolder)) return 0;
  return pathInsideResolvedFolder(path, resolvedFolder);
}

std::FILE* openRegularFile(const char* path, int64_t maxBytes, OpenProblem* problem) {
  const PathKind before = pathKind(path);
  if (before != PATH_REGULAR) {
    report(problem, before == PATH_MISSING ? OPEN_MISSING : OPEN_NOT_REGULAR);
    return nullptr;
  }
  // Non-blocking, in case a FIFO took the file's place since the test.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    report(problem, OPEN_MISSING);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || kindOf(info) != PATH_REGULAR) {
    ::close(fd);
    report(problem, OPEN_NOT_REGULAR);
    return nullptr;
  }
  std::FILE* stream = nullptr;
  if (maxBytes > 0) {
    const int64_t size = info.st_size < maxBytes ? static_cast<int64_t>(info.st_size) : maxBytes;
    stream = copyIntoMemory(fd, size);
    ::close(fd);
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    stream = ::fdopen(fd, "r");
    if (stream == nullptr) ::close(fd);
  }
  report(problem, stream != nullptr ? OPEN_OK : OPEN_MISSING);
  return stream;
}

}  // namespace platform
