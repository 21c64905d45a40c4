/*
 * Streams the source into a temporary file in 64 KiB pieces and renames it only once reading,
 * flushing, time stamping and closing have succeeded, keeping the first error for the message.
 */
#include "platform/file_copy.h"

#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/temporary_file.h"

namespace platform {

namespace {
std::string reasonOf(int error) { return std::strerror(error != 0 ? error : EIO); }
// Never 0, so a failure that left errno unset still stops the copy.
int lastError() { return errno != 0 ? errno : EIO; }
}  // namespace

bool copyFileIntoPlace(const char* from, const char* to, std::string* problem) {
  const std::string failed = std::string("cannot copy ") + from + " to " + to + ": ";
  OpenProblem openProblem = OPEN_OK;
  // Cleared so no stale code is reported: an empty name fails before any system call and reads as
  // EIO.
  errno = 0;
  std::FILE* source = openRegularFile(from, 0, &openProblem);
  if (source == nullptr) {
    *problem = failed + (openProblem == OPEN_NOT_REGULAR ? "not a regular file" : reasonOf(errno));
    return false;
  }
  char temporary[4096];
  std::FILE* copy = createTemporaryFile(to, temporary, sizeof temporary);
  if (copy == nullptr) {
    *problem = failed + reasonOf(errno);
    std::fclose(source);
    return false;
  }
  int error = 0;
  char buffer[65536];
  size_t got;
  while (error == 0 && (got = std::fread(buffer, 1, sizeof buffer, source)) > 0) {
    if (std::fwrite(buffer, 1, got, copy) != got) error = lastError();
  }
  if (error == 0 && std::ferror(source)) error = EIO;
  if (error == 0 && std::fflush(copy) != 0) error = lastError();
  // Must follow the flush, as a later write would change the time again.
  if (error == 0) error = os::copyModifiedTime(source, copy);
  std::fclose(source);
  // Closed even after an error, whose code a failing close does not replace.
  if (std::fclose(copy) != 0 && error == 0) error = lastError();
  if (error != 0) {
    os::removeName(temporary);
    *problem = failed + reasonOf(error);
    return false;
  }
  if (!replaceWithTemporary(temporary, to)) {
    *problem = failed + reasonOf(errno);
    return false;
  }
  return true;
}

}  // namespace platform
