// level.ini: the player's start in a level. Up to seven whole numbers
// separated by white space, one per value of kLevelIniValues in that order;
// -1, or a value the file stops before, keeps the player's current value.
// A level without the file gives the player 500 dollars more instead.
//
// The game, the checker and the asset generator read it here and the
// campaign generator writes it here, so a new value is one row of the
// table (and its line in docs/authoring.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "world/PlayerRecord.h"
#include "world/ValueRanges.h"
#include "world/formats/MapMarkers.h"

class LogFile;

struct LevelIniValue {
  int32_t PlayerRecord::*field;
  ValueRange range;     // what the game keeps of a value, before the offset
  int32_t offset;       // added to the kept value (map markers)
  const char* logName;  // in the game's log line about a cut value
  const char* what;     // in the checker's report
  bool storeVersion;    // a software version the store sells
};

// The values in file order; the indices name them for the tools.
enum LevelIniIndex : int {
  kIniBalance,
  kIniPasswordCracker,
  kIniKeyCracker,
  kIniModem,
  kIniFirewall,
  kIniMapX,
  kIniMapY,
  kLevelIniValueCount
};
inline constexpr LevelIniValue kLevelIniValues[kLevelIniValueCount] = {
    {&PlayerRecord::balance, kMoneyRange, 0, "balance", "the starting money", false},
    {&PlayerRecord::passwordCrackerVersion, kPasswordCrackerVersions, 0, "password cracker version",
     "the password cracker version", true},
    {&PlayerRecord::keyCrackerVersion, kKeyCrackerVersions, 0, "key cracker version", "the key decrypter version",
     true},
    {&PlayerRecord::modemVersion, kModemVersions, 0, "modem version", "the modem version", true},
    {&PlayerRecord::firewallVersion, kFirewallVersions, 0, "firewall version", "the firewall version", true},
    {&PlayerRecord::localhostMapX, kMapPositionRange, kPlayerMarkerOffsetX, "map x", "the map x position", false},
    {&PlayerRecord::localhostMapY, kMapPositionRange, kPlayerMarkerOffsetY, "map y", "the map y position", false},
};

// The value that keeps the player's own.
inline constexpr int64_t kLevelIniKeep = -1;
// Dollars a level without level.ini adds to the balance.
inline constexpr int32_t kLevelIniMissingBonus = 500;

// The numbers of one level.ini as read, before any cut.
struct LevelIni {
  int count = 0;  // values read, from the first
  int64_t values[kLevelIniValueCount] = {};

  // True when the file sets value index (present and not -1).
  bool sets(int index) const { return index < count && values[index] != kLevelIniKeep; }
};

// Reads the numbers as "%d" would, but never wrapping (engine/NumberText.h):
// the reading stops after the last value, at the end of the file or at the
// first item that is not a number.
LevelIni readLevelIni(std::FILE* file);

// Puts every value ini sets into player: cut to its range (each cut logged
// on log as "<where> - <logName> <value> cut to <kept>"), then offset.
void applyLevelIni(const LevelIni& ini, PlayerRecord& player, LogFile& log, const char* where);

// The file's text for ini's values: the first count numbers separated by
// blanks, and a line end. False when out (size bytes) is too small.
bool formatLevelIni(const LevelIni& ini, char* out, size_t size);
