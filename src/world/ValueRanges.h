// The ranges numbers read from level data and profiles are kept to, so that
// the game's sums, rates and timers can always hold them, and the sums of
// money and score that saturate instead of wrapping.
//
// Level folders are shared as mods, so any number in them may be hostile:
// a value outside its range is cut to the nearest end and the cut logged.
#pragma once

#include <cstdint>

class LogFile;

struct ValueRange {
  int32_t low;
  int32_t high;
};

// Dollars (balances, host money, the money goal) and the hIQ score.
constexpr ValueRange kMoneyRange{0, 1000000000};
// Targets hacked, as a profile stores it.
constexpr ValueRange kCountRange{0, 1000000000};
// Software versions: the versions the store sells, from the one every new
// player starts with.
constexpr ValueRange kPasswordCrackerVersions{1, 4};
constexpr ValueRange kKeyCrackerVersions{1, 5};
constexpr ValueRange kModemVersions{1, 4};
constexpr ValueRange kFirewallVersions{1, 5};
// A host's trace time in seconds: at most a day.
constexpr ValueRange kTraceSecondsRange{1, 86400};
// When a timed message is due: minutes and seconds of level time, each at
// most a day either way (a negative time is due at once).
constexpr ValueRange kMessageMinutesRange{-1440, 1440};
constexpr ValueRange kMessageSecondsRange{-86400, 86400};

// True when value lies inside range.
constexpr bool inRange(int32_t value, ValueRange range) { return value >= range.low && value <= range.high; }

// value cut to range. A cut is logged on log with one line: "<where> - <what>
// <value> cut to <kept>". The value is taken as read (64 bits), so a number
// past 32 bits is cut to the near end of the range, never wrapped first.
int32_t keepInRange(int64_t value, ValueRange range, LogFile& log, const char* where, const char* what);

// value + amount, held inside [-high, high] of kMoneyRange instead of
// wrapping: money and score never pass a billion either way.
int32_t addMoney(int32_t value, int64_t amount);
