// Mod description files: read alone and listed as the mod menu lists them.
#include <cstdint>

#include "FuzzSupport.h"
#include "shell/MenuLines.h"
#include "shell/ModsAndSkins.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::writeFile("kvn-mission-extra/a.mod", data, size)) return 0;
  ModInfo mod;
  readModFile("kvn-mission-extra/a.mod", mod);
  ModInfo mods[MenuLines::kCapacity];
  MenuLines lines;
  listMods(mods, lines);
  return 0;
}
