// Writing a whole file so that a crash never leaves half of it and a failed
// write keeps the old one: the bytes go into a fresh temporary file beside
// the path (platform::createTemporaryFile: never a link or a FIFO planted
// there), are flushed to the disk, and the file is renamed over the path
// (platform::replaceWithTemporary: a link at the path is replaced, not
// written through). What a caller logs or tells the player stays with the
// caller; the result says which step failed and why.
#pragma once

#include <cstddef>

enum AtomicWriteStep {
  ATOMIC_WRITTEN = 0,    // the file is in place
  ATOMIC_PATH_TOO_LONG,  // not every temporary name beside the path fits
  ATOMIC_NO_TEMPORARY,   // no temporary file could be made
  ATOMIC_NOT_WRITTEN,    // writing, flushing or closing it failed; it is removed
  ATOMIC_NOT_REPLACED,   // it could not be renamed over the path; it is removed
};

struct AtomicWriteResult {
  AtomicWriteStep step = ATOMIC_WRITTEN;
  int error = 0;  // the errno of the failure (EIO when the system gave none); 0 when written
  bool ok() const { return step == ATOMIC_WRITTEN; }
};

// Whether temporary (capacity bytes) has room for every temporary name a
// write of path may try.
bool atomicTemporaryFits(const char* path, int capacity);

// The first half: writes length bytes of data into a new temporary file
// beside path, flushes it to the disk and closes it; temporary (capacity
// bytes) gets its name; ATOMIC_PATH_TOO_LONG when not every name tried fits. On failure
// nothing is left at the temporary name and the old file is untouched.
AtomicWriteResult stageAtomicWrite(const char* path, const void* data, size_t length, char* temporary, int capacity);

// The second half: renames the staged temporary file over path.
AtomicWriteResult commitAtomicWrite(const char* temporary, const char* path);

// Both halves at once.
AtomicWriteResult writeFileAtomically(const char* path, const void* data, size_t length);
