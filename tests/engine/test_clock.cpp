/*
 * Sets the wall clock and gClock.timeBase by hand to check that the time getters and waitMs all
 * work on wall time minus timeBase.
 */
#include "engine/GameClock.h"
#include "platform/headless/headless.h"
#include "support/GameFolderTest.h"

class GameClockTest : public GameFolderTest {};

TEST_F(GameClockTest, GameTimeIsWallTimeMinusTimeBase) {
  struct Case {
    uint32_t wallMs;
    int32_t timeBase;
    int32_t ms, seconds;
  } cases[] = {
      {0, 0, 0, 0},
      {1999, 0, 1999, 1},       // truncated, not rounded
      {5000, 2000, 3000, 3},
      {1000, 2999, -1999, -1},  // right after a long pause the clock can stand below 0
  };
  for (const Case& c : cases) {
    setClock(c.wallMs);
    gClock.timeBase = c.timeBase;
    EXPECT_EQ(getTimeMs(), c.ms) << c.wallMs << " - " << c.timeBase;
    // -1999 ms must read as -1 s; rounding down would give -2.
    EXPECT_EQ(getTimeSeconds(), c.seconds) << c.wallMs << " - " << c.timeBase;
  }
}

TEST_F(GameClockTest, APauseAddedToTimeBaseDoesNotCount) {
  setClock(10000);
  const int32_t before = getTimeMs();
  const int32_t pauseStart = getTimeMs();
  advanceClock(42000);  // paused
  // Both readings use the old timeBase, so exactly 42000 is added, whatever it held before.
  gClock.timeBase += getTimeMs() - pauseStart;
  EXPECT_EQ(getTimeMs(), before);
  advanceClock(250);
  EXPECT_EQ(getTimeMs(), before + 250);
}

TEST_F(GameClockTest, WaitMsSpinsOnTheGameClockAtNoCost) {
  setClock(700);
  gClock.timeBase = 200;
  const int32_t start = getTimeMs();
  // Nothing else advances the clock here, so the wait itself must carry game time from 500 to
  // 2000.
  waitMs(1500);
  EXPECT_EQ(getTimeMs() - start, 1500);
  // Zero and negative waits must return without moving the clock.
  waitMs(0);
  waitMs(-5);
  EXPECT_EQ(getTimeMs() - start, 1500);
}
