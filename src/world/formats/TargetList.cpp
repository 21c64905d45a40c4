/*
 * Reads and writes the host list piece by piece: the caller takes the count first, then one entry
 * per host, because the file position carries the progress.
 */
#include "world/formats/TargetList.h"

#include "engine/NumberText.h"
#include "world/TextRead.h"

bool readTargetCount(std::FILE* file, int32_t* count) {
  *count = 0;
  if (!readInt32(file, count)) return false;
  if (*count < 0) *count = 0;
  return true;
}

bool readTargetEntry(std::FILE* file, int32_t* listed, char* name, int size) {
  // The flag must be read first; if that fails, name is left untouched.
  return readInt32(file, listed) && readWord(file, name, size);
}

bool formatTargetCount(int32_t count, char* out, size_t size) { return formatText(out, size, "%d\n", count); }

bool formatTargetEntry(int32_t listed, const char* name, char* out, size_t size) {
  return formatText(out, size, "%d %s\n", listed, name);
}
