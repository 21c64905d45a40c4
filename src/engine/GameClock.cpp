/*
 * Every reading subtracts the shared timeBase, so raising it sets game time back.
 */
#include "engine/GameClock.h"

#include "platform/platform.h"

GameClockState gClock;

int32_t getTimeMs() {
  return static_cast<int32_t>(platform::wallClockMs()) - gClock.timeBase;
}

int32_t getTimeSeconds() { return getTimeMs() / 1000; }

void waitMs(int32_t ms) {
  const int32_t start = getTimeMs();
  for (int32_t waited = getTimeMs() - start; waited < ms; waited = getTimeMs() - start) {
    // Only the remainder is requested: after 30 of 100 ms, 70.
    platform::spinWait(ms - waited);  // headless: moves the manual clock on
  }
}

void resetGameClock() { gClock = GameClockState{}; }
