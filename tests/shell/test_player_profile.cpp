// The level manager's player record through a profile and a new game: it
// travels whole, so a field added to it cannot be left behind.
#include <gtest/gtest.h>

#include "shell/PlayerProfile.h"
#include "support/SimulationFixture.h"

namespace {

using PlayerProfile = SimulationTest;

TEST_F(PlayerProfile, ASavedRecordLoadsBackWholeAtTheStartingPlace) {
  const PlayerRecord saved{4321, 7, 98765, 120, 130, 3, 4, 2, 9, 5};
  world->player = saved;
  ASSERT_EQ(saveProgress(*world, 0, 3), 1);

  world->player = PlayerRecord{};
  world->traced = 1;
  gConsole.bounceCount = 2;
  ASSERT_EQ(loadProfile(*world, 0), 3);
  PlayerRecord expected = saved;
  expected.localhostMapX = 37;  // the profile keeps no marker: a loaded game starts at home
  expected.localhostMapY = 100;
  EXPECT_EQ(world->player, expected);
  EXPECT_EQ(world->traced, 0);
  EXPECT_EQ(gConsole.bounceCount, 0);
}

TEST_F(PlayerProfile, ANewGameStartsFromTheNewGameRecordKeepingTheSpareVersion) {
  world->player = PlayerRecord{4321, 7, 98765, 120, 130, 3, 4, 2, 9, 5};
  world->traced = 1;
  gConsole.bounceCount = 2;
  resetNewGame(*world);
  EXPECT_EQ(world->player, (PlayerRecord{0, 0, 100, 37, 100, 1, 1, 1, 9, 1}));
  EXPECT_EQ(world->traced, 0);
  EXPECT_EQ(gConsole.bounceCount, 0);
}

}  // namespace
