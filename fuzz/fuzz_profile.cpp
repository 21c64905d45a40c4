// Player profiles: the file read by the reader, loaded into a game's player
// record, and listed in the menu's slot and delete lists.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzSupport.h"
#include "shell/MenuLines.h"
#include "shell/PlayerProfile.h"
#include "shell/ProfileFile.h"
#include "shell/ProfileLists.h"
#include "world/UGameLevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  // The slot list writes its progress lines to standard output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::writeFile("kvn-profiles/profile1.pro", data, size)) return 0;
  ProfileRecord record;
  int matches = 0;
  readProfile("kvn-profiles/profile1.pro", record, &matches);
  static std::unique_ptr<UGameLevelManager> level(new UGameLevelManager(nullptr, nullptr));
  LevelSession session;
  loadProfile(session, *level, 0);
  static const char* const kLevels[] = {"l01", "l02"};
  MenuLines lines;
  buildSlotList(lines, 2, kLevels);
  buildDeleteList(lines);
  return 0;
}
