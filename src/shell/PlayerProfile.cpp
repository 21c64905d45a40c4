#include "shell/PlayerProfile.h"

#include <cstdio>
#include <cstring>

#include "engine/LogFile.h"
#include "shell/MenuState.h"
#include "shell/ProfileFile.h"
#include "engine/Settings.h"
#include "shell/TextCopy.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"
#include "world/formats/MapMarkers.h"

namespace {

// A player starts a game (new or loaded) at the same place, untraced and
// without a bounce link.
void placePlayer(LevelSession& session, UGameLevelManager& manager) {
  manager.player.localhostMapX = kNewGameMarkerX;
  manager.player.localhostMapY = kNewGameMarkerY;
  session.level.traced = 0;
  session.level.lossReason[0] = '\0';
  session.kept.bounceCount = 0;
}

// The player's name and record as they stand, at the given level.
ProfileRecord recordOf(const UGameLevelManager& manager, int32_t level) {
  ProfileRecord record;
  copyText(record.name, gSettings.playerName);
  record.level = level;
  record.player = manager.player;
  return record;
}

}  // namespace

int32_t loadProfile(LevelSession& session, UGameLevelManager& manager, int slotIndex) {
  char path[kProfilePathSize];
  profileReadPath(slotIndex, path, sizeof path);

  // Fields missing at the end of the file keep their current values.
  ProfileRecord record = recordOf(manager, 0);

  int checkMatches = 0;
  if (readProfile(path, record, &checkMatches) != PROFILE_USED) return -1;
  if (!checkMatches) gShellLog.print("\nloadProfile() - check value mismatch in %s", path);

  // A profile is a text file anyone can edit: its numbers are kept to what
  // the game's sums and rates can hold.
  copyText(gSettings.playerName, record.name);
  keepPlayerInRange(record.player, gShellLog, "loadProfile()");
  manager.player = record.player;
  placePlayer(session, manager);
  // -1 means "no player"; a stored level below 0 is as invalid as one past
  // the campaign and starts the first level.
  return record.level < 0 ? 0 : record.level;
}

void resetNewGame(LevelSession& session, UGameLevelManager& manager) {
  manager.player = newGameRecord(manager.player);
  placePlayer(session, manager);
}

int saveProgress(const UGameLevelManager& manager, int slotIndex, int32_t level, int* errorNumber) {
  ProfileRecord record = recordOf(manager, level);
  record.used = 1;
  record.check = profileCheckValue(record);
  return saveProfile(slotIndex, record, errorNumber);
}

int saveProgressTold(const UGameLevelManager& manager, int slotIndex, int32_t level) {
  int error = 0;
  if (saveProgress(manager, slotIndex, level, &error)) {
    gMenu.saveProblem[0] = '\0';
    return 1;
  }
  std::snprintf(gMenu.saveProblem, sizeof gMenu.saveProblem,
                "The game could not be saved: %s. ENTER goes on without saving.", std::strerror(error));
  return 0;
}
