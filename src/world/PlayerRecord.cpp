/*
 * Makes the record of a new game and cuts a record's numbers to their ranges, the latter through a
 * table of member pointers that lets one loop serve every listed field.
 */
#include "world/PlayerRecord.h"

#include "world/ValueRanges.h"
#include "world/formats/MapMarkers.h"

// Starts from the declared defaults, so what previous had earned or bought is dropped: a balance
// of 5000 becomes 100 again.
PlayerRecord newGameRecord(const PlayerRecord& previous) {
  PlayerRecord player;
  player.localhostMapX = kNewGameMarkerX;
  player.localhostMapY = kNewGameMarkerY;
  player.spareVersion = previous.spareVersion;
  return player;
}

void keepPlayerInRange(PlayerRecord& player, LogFile& log, const char* where) {
  struct Checked {
    int32_t PlayerRecord::*field;
    ValueRange range;
    const char* what;
  };
  // In the order of the log lines.
  static constexpr Checked kChecked[] = {
      {&PlayerRecord::targetsHacked, kCountRange, "targets hacked"},
      {&PlayerRecord::balance, kMoneyRange, "balance"},
      {&PlayerRecord::hIQ, kMoneyRange, "hIQ"},
      {&PlayerRecord::passwordCrackerVersion, kPasswordCrackerVersions, "password cracker version"},
      {&PlayerRecord::keyCrackerVersion, kKeyCrackerVersions, "key cracker version"},
      {&PlayerRecord::modemVersion, kModemVersions, "modem version"},
      {&PlayerRecord::firewallVersion, kFirewallVersions, "firewall version"},
  };
  for (const Checked& checked : kChecked) {
    // A field without a row in the table, such as localhostMapX, passes through untouched.
    player.*checked.field = keepInRange(player.*checked.field, checked.range, log, where, checked.what);
  }
}
