/*
 * Wraps the platform's regular-file opener with the size cap.
 */
#include "engine/DataFile.h"

#include "platform/platform.h"

std::FILE* openTextFile(const char* path, const char** note) {
  // This start value gives a null path the empty note.
  platform::OpenProblem problem = platform::OPEN_MISSING;
  std::FILE* file = path != nullptr ? platform::openRegularFile(path, kMaxTextFileBytes, &problem) : nullptr;
  if (note != nullptr) *note = problem == platform::OPEN_NOT_REGULAR ? " (not a regular file)" : "";
  return file;
}
