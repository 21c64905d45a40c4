// The level-file targets: a small level "m/l" with one host, in which one
// file is replaced by the input and the whole level is loaded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzSupport.h"
#include "engine/Settings.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace fuzz {

inline void makeLevel() {
  enterFolder();
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "m");
  writeText("m/l/targetlist.txt", "1\n1 bank\n");
  writeText("m/l/bank/system.def", "NORMAL secret 128 500 30 10 20\n");
  writeText("m/l/bank/files/ledger.txt", "ledger\n");
  writeText("m/l/pm_list.txt", "1\n0 5 hello.pm\n1\nledger.txt bank up.pm\n0\n0\n");
  writeText("m/l/pm/hello.pm", "hello\n");
  writeText("m/l/goallist.txt", "100\n1\nledger.txt bank 3\nGet the ledger\nfrom the bank\n");
  writeText("m/l/level.ini", "500 1 1 1 1 20 60\n");
}

// Loads the level with file replaced by the input and checks the tables.
inline void loadLevelWith(const char* file, const uint8_t* data, size_t size) {
  static std::unique_ptr<UGameLevelManager> level(new UGameLevelManager(nullptr, nullptr));
  static LevelSession session;
  std::string path = std::string("m/l/") + file;
  if (!writeFile(path, data, size)) return;
  fuzz::startClock();
  level->clearLevel(session);
  level->LoadLevel("l");
  level->resetConsoleState(session);
  if (level->hostCount < 0 || level->hostCount > kMaxHosts || level->goalCount < 0 || level->goalCount > kMaxGoals ||
      level->timedMessageCount > kMaxPendingMessages || level->uploadMessageCount > kMaxPendingMessages ||
      level->deleteMessageCount > kMaxPendingMessages || level->playerFileMessageCount > kMaxPendingMessages)
    __builtin_trap();
  // The level's own goal and host look-ups, as the first frame makes them.
  level->levelFinished(session);
  level->levelLost(session);
}

}  // namespace fuzz
