// The configuration files read by the engine's start-up ("Korvane.ini",
// "KorvaneSound.ini"): the start-up is run whole (device, sound and shell
// windows included) on the fuzzed file and then taken down again.
#pragma once

#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/Settings.h"
#include "shell/UEngine.h"

namespace fuzz {

inline void engineStartInitialize() {
  enterFolder();
  writeText("kvn-mission/LevelList.txt", "1\nlevel01\n");
  writeText("Korvane.ini", "default.skin\n1\n0 255 0\nkvn-mission\n");
  writeText("KorvaneSound.ini", "0\n0\n");
}

inline int engineStartOneInput(const char* configFile, const uint8_t* data, size_t size) {
  if (!writeFile(configFile, data, size)) return 0;
  resetSettings();
  startClock();
  gEngine.Init();
  const bool terminated = std::memchr(gSettings.missionFolder, 0, sizeof gSettings.missionFolder) != nullptr &&
                          std::memchr(gSettings.skinName, 0, sizeof gSettings.skinName) != nullptr;
  if (!terminated || (gSettings.musicOn != 0 && gSettings.musicOn != 1) || (gSettings.sfxOn != 0 && gSettings.sfxOn != 1))
    __builtin_trap();
  gEngine.releaseAll();
  return 0;
}

}  // namespace fuzz
