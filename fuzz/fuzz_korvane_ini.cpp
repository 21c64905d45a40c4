// "Korvane.ini": read by the engine's start-up, which is run whole (device,
// sound and shell windows included) and then taken down again.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "shell/Settings.h"
#include "shell/UEngine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  fuzz::writeText("kvn-mission/LevelList.txt", "1\nlevel01\n");
  fuzz::writeText("Korvane.ini", "default.skin\n1\n0 255 0\nkvn-mission\n");
  fuzz::writeText("KorvaneSound.ini", "0\n0\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::writeFile("Korvane.ini", data, size)) return 0;
  resetSettings();
  fuzz::startClock();
  gEngine.Init();
  const bool terminated = std::memchr(gSettings.missionFolder, 0, sizeof gSettings.missionFolder) != nullptr &&
                          std::memchr(gSettings.skinName, 0, sizeof gSettings.skinName) != nullptr;
  if (!terminated || (gSettings.musicOn != 0 && gSettings.musicOn != 1) || (gSettings.sfxOn != 0 && gSettings.sfxOn != 1))
    __builtin_trap();
  gEngine.releaseAll();
  return 0;
}
