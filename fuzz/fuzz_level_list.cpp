// "LevelList.txt": the campaign's list of levels.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "engine/Settings.h"
#include "shell/UEngine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  // Has to match the folder in "m/LevelList.txt", where each input is written.
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "m");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::writeFile("m/LevelList.txt", data, size)) return 0;
  // One engine serves every input, so entries past count may still hold names from an earlier
  // list.
  static std::unique_ptr<UEngine> engine(new UEngine());
  const int32_t count = engine->readLevelList();
  if (count < 0 || count > UEngine::kMaxLevels) __builtin_trap();
  // A name must have its zero byte within kLevelNameBytes; one that fills them all traps.
  for (int32_t i = 0; i < count; ++i)
    if (std::memchr(engine->levelNames[i], 0, UEngine::kLevelNameBytes) == nullptr) __builtin_trap();
  return 0;
}
