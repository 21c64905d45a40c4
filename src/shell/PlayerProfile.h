// Player profiles and the level manager's player record: loading a slot
// into a game, the new-game defaults, and saving progress.
#pragma once

#include <cstdint>

struct LevelSession;
class UGameLevelManager;

// Reads slot index + 1 into playerName and the player record; returns the
// stored level (0 for a negative one), or -1 when the slot holds no player. A profile whose check
// value does not match is loaded all the same, with one log line.
int32_t loadProfile(LevelSession& session, UGameLevelManager& manager, int slotIndex);

// The new-game defaults of the player record (spareVersion keeps its value);
// also empties the bounce link.
void resetNewGame(LevelSession& session, UGameLevelManager& manager);

// Writes slot index + 1 with playerName, the given level and the player
// record as it stands. Returns 1 when written (atomically); 0 when not, the
// old file kept and *errorNumber (may be null) saying why.
int saveProgress(const UGameLevelManager& manager, int slotIndex, int32_t level, int* errorNumber = nullptr);

// saveProgress for the screens: a failure also puts the line that tells the
// player into gMenu.saveProblem, a success empties it.
int saveProgressTold(const UGameLevelManager& manager, int slotIndex, int32_t level);
