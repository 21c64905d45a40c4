// Player profiles: the file read by the reader, loaded into a game's player
// record, and listed in the menu's slot lists.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "shell/PlayerProfile.h"
#include "shell/ProfileFile.h"
#include "world/UGameLevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::writeFile("kvn-profiles/profile1.pro", data, size)) return 0;
  ProfileRecord record;
  int matches = 0;
  readProfile("kvn-profiles/profile1.pro", record, &matches);
  static std::unique_ptr<UGameLevelManager> level(new UGameLevelManager(nullptr, nullptr));
  loadProfile(*level, 0);
  return 0;
}
