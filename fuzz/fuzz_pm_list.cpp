// "pm_list.txt": a level whose pm_list.txt is the input, loaded whole.
#include "LevelFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::makeLevel();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::loadLevelWith("pm_list.txt", data, size);
  return 0;
}
