// The player record: what the player has earned and bought, carried from
// level to level and kept in the player's profile. The level manager holds
// one (UGameLevelManager::player); it is copied, reset and saved whole, so
// a new field needs only a line here (and one in the profile file's order
// if the profile should keep it).
#pragma once

#include <cstdint>

class LogFile;

struct PlayerRecord {
  int32_t hIQ = 0;             // hacker IQ points
  int32_t targetsHacked = 0;   // hosts hacked so far
  int32_t balance = 100;       // the player's account in dollars
  int32_t localhostMapX = 27;  // the player's own marker on the target map (screen pixels)
  int32_t localhostMapY = 80;
  int32_t passwordCrackerVersion = 1;  // 1 to 4
  int32_t keyCrackerVersion = 1;       // 1 to 5
  int32_t modemVersion = 1;            // 1 to 4, 0.5 mbps per version
  int32_t spareVersion = 0;            // kept in the profile, used by nothing else
  int32_t firewallVersion = 1;         // 1 to 5, multiplies the time a trace needs

  bool operator==(const PlayerRecord&) const = default;
};

// The record a new game starts with: the values above with the marker at
// (37, 100); spareVersion carries over from previous.
PlayerRecord newGameRecord(const PlayerRecord& previous);

// A record read from a file anyone can edit, made safe: every number the
// game sums or multiplies is cut to its range (world/ValueRanges.h), each
// cut logged on log as "<where> - <what> <value> cut to <kept>".
// spareVersion is used by nothing and is kept as it is; the marker position
// is not kept in a profile (a loaded game places it) and level.ini's reader
// cuts the values it reads before it adds their offsets.
void keepPlayerInRange(PlayerRecord& player, LogFile& log, const char* where);
