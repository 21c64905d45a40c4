// The level manager's player record through a profile and a new game: it
// travels whole, so a field added to it cannot be left behind.
#include <gtest/gtest.h>

#include "shell/PlayerProfile.h"
#include "support/LevelSessionTest.h"

namespace {

using PlayerProfile = LevelSessionTest;

TEST_F(PlayerProfile, ASavedRecordLoadsBackWholeAtTheStartingPlace) {
  const PlayerRecord saved{4321, 7, 98765, 120, 130, 3, 4, 2, 9, 5};
  level->player = saved;
  ASSERT_EQ(saveProgress(*level, 0, 3), 1);

  level->player = PlayerRecord{};
  session.level.traced = 1;
  session.kept.bounceCount = 2;
  ASSERT_EQ(loadProfile(session, *level, 0), 3);
  PlayerRecord expected = saved;
  expected.localhostMapX = 37;  // the profile keeps no marker: a loaded game starts at home
  expected.localhostMapY = 100;
  EXPECT_EQ(level->player, expected);
  EXPECT_EQ(session.level.traced, 0);
  EXPECT_EQ(session.kept.bounceCount, 0);
}

TEST_F(PlayerProfile, ANewGameStartsFromTheNewGameRecordKeepingTheSpareVersion) {
  level->player = PlayerRecord{4321, 7, 98765, 120, 130, 3, 4, 2, 9, 5};
  session.level.traced = 1;
  session.kept.bounceCount = 2;
  resetNewGame(session, *level);
  EXPECT_EQ(level->player, (PlayerRecord{0, 0, 100, 37, 100, 1, 1, 1, 9, 1}));
  EXPECT_EQ(session.level.traced, 0);
  EXPECT_EQ(session.kept.bounceCount, 0);
}

}  // namespace
