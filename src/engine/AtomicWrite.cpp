/*
 * Stages bytes in a temporary file beside the target, then renames it over the target, so the old
 * file stays until the new one is complete. writeFileAtomically runs both halves and skips the
 * rename when staging fails. Each failure passes through failed(), which pairs the step with an
 * errno.
 */
#include "engine/AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace {

AtomicWriteResult failed(AtomicWriteStep step, int error) {
  AtomicWriteResult result;
  result.step = step;
  // A failing call may leave errno at 0; EIO stands in so that a failure never carries the error
  // value of success.
  result.error = error != 0 ? error : EIO;
  return result;
}

}  // namespace

bool atomicTemporaryFits(const char* path, int capacity) {
  if (capacity <= 0) return false;
  // The last name of the series is the longest.
  std::string longest(static_cast<size_t>(capacity), '\0');
  return platform::temporaryFileName(path, platform::kTemporaryNames - 1, longest.data(), capacity) == 1;
}

AtomicWriteResult stageAtomicWrite(const char* path, const void* data, size_t length, char* temporary, int capacity) {
  // Checked first, so that a write that cannot finish never starts clearing
  // leftovers at the names it can hold.
  if (temporary == nullptr || capacity <= 0 || !atomicTemporaryFits(path, capacity)) {
    if (temporary != nullptr && capacity > 0) temporary[0] = '\0';
    return failed(ATOMIC_PATH_TOO_LONG, ENAMETOOLONG);
  }
  // Cleared so that a failure which sets no errno is not reported with a stale one from earlier
  // code.
  errno = 0;
  std::FILE* file = platform::createTemporaryFile(path, temporary, capacity);
  if (file == nullptr) return failed(ATOMIC_NO_TEMPORARY, errno);
  // The order matters: fflush hands the stdio buffer to the system before flushFileToDisk pushes
  // it to the disk. The first failing step ends the chain.
  const bool written = std::fwrite(data, 1, length, file) == length && std::fflush(file) == 0 &&
                       !std::ferror(file) && platform::flushFileToDisk(file) == 1;
  // Saved before fclose, which runs even after a failed write and may overwrite errno.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    const int error = !written ? writeError : errno;
    std::remove(temporary);
    return failed(ATOMIC_NOT_WRITTEN, error);
  }
  return AtomicWriteResult{};
}

AtomicWriteResult commitAtomicWrite(const char* temporary, const char* path) {
  errno = 0;
  if (!platform::replaceWithTemporary(temporary, path)) return failed(ATOMIC_NOT_REPLACED, errno);
  return AtomicWriteResult{};
}

AtomicWriteResult writeFileAtomically(const char* path, const void* data, size_t length) {
  char temporary[4096];
  const AtomicWriteResult staged = stageAtomicWrite(path, data, length, temporary, sizeof temporary);
  if (!staged.ok()) return staged;
  return commitAtomicWrite(temporary, path);
}
