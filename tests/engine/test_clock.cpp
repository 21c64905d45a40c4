#include <gtest/gtest.h>

#include "engine/GameClock.h"

TEST(GameClock, WaitMsAdvancesTheManualClock) {
  resetGameClock();
  const int32_t start = getTimeMs();
  waitMs(1500);
  EXPECT_GE(getTimeMs() - start, 1500);
}
