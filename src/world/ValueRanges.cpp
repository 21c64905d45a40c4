/*
 * Clamps 64-bit numbers to limits that fit 32 bits: both functions compare in the wide type and
 * narrow only the kept result.
 */
#include "world/ValueRanges.h"

#include "engine/LogFile.h"

int32_t keepInRange(int64_t value, ValueRange range, LogFile& log, const char* where, const char* what) {
  const int32_t kept = value < range.low ? range.low : value > range.high ? range.high : static_cast<int32_t>(value);
  if (kept != value) log.print("\n%s - %s %lld cut to %d", where, what, static_cast<long long>(value), kept);
  return kept;
}

int32_t addMoney(int32_t value, int64_t amount) {
  const int64_t limit = kMoneyRange.high;
  // Widened first, so 1000000000 + 1000000000 reaches the limit test as 2000000000 and comes back
  // as 1000000000.
  int64_t sum = static_cast<int64_t>(value) + amount;
  if (sum > limit) sum = limit;
  if (sum < -limit) sum = -limit;
  return static_cast<int32_t>(sum);
}
