// The shell over the campaign that ships with the game: from the menu into
// the first level, a few seconds of play, and on to the second level.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "console/gvWindow.h"
#include "shell/GameScreen.h"
#include "world/UGameLevelManager.h"

using ShippedCampaign = EngineTest;

TEST_F(ShippedCampaign, FromTheMenuThroughTheFirstLevel) {
  const std::filesystem::path content = std::filesystem::path(KORVANE_SOURCE_DIR) / "content";
  if (!std::filesystem::exists(content / "kvn-mission" / "LevelList.txt")) GTEST_SKIP();
  std::filesystem::copy(content, folder(), std::filesystem::copy_options::recursive);
  start();
  ASSERT_GT(engine.levelCount, 1);

  keys({VK_ENTER, VK_ENTER});
  type("ACE");
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Intro);
  readScreen();
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Playing);

  // Type a command and look around for a while; every frame draws the level.
  type("help");
  keys({VK_ENTER, VK_F1});
  for (int i = 0; i < 40; ++i) frame(50);
  keys({VK_F1});
  frame();
  EXPECT_EQ(gScreen, Screen::Playing);

  // The hidden command ends the level as accomplished 20 seconds later.
  type("quirkyfoxjumpsnow");
  keys({VK_ENTER});
  for (int i = 0; i < 40 && gScreen != Screen::Accomplished; ++i) frame(1000);
  ASSERT_EQ(gScreen, Screen::Accomplished);
  readScreen();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Intro);
  EXPECT_EQ(engine.currentLevel, 1);
  EXPECT_TRUE(contains(log(), std::string("start loading level : [") + engine.levelNames[1] + "]"));
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro").substr(0, 8), "1\nace\n1\n");
}
