// "level.ini": a level whose level.ini is the input, loaded whole.
#include "LevelFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::makeLevel();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::loadLevelWith("level.ini", data, size);
  return 0;
}
