// A save that fails is told to the player on screen, with the reason, and
// the old profile is kept; a good save reaches the disk with its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "engine/GameClock.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/MenuState.h"
#include "shell/GameScreen.h"

namespace {

class FailedSave : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    copyFile(std::string(KORVANE_SOURCE_DIR) + "/content/Korvane.ini", "Korvane.ini");  // a visible text colour
  }
  // Folders where the save's temporary file goes: its write fails.
  void blockSaves() { blockWrites("kvn-profiles/profile1.pro"); }
  // Something drawn in the band of the notice line (y 480 to 492).
  static uint64_t band(int y) {
    uint64_t sum = 0;
    for (int row = y; row < y + 13; ++row)
      for (int x = 0; x < 800; ++x) sum += headless::lastFramePixel(x, row);
    return sum;
  }
};

TEST_F(FailedSave, TheAccomplishedScreenSaysSoAndTheOldFileIsKept) {
  writeCampaign({"one", "two"});
  start();
  startNewGame();
  play();
  winLevel();
  frame();
  const std::string saved = readFile("kvn-profiles/profile1.pro");  // as the screen appeared
  ASSERT_EQ(saved.substr(0, 8), "1\nneo\n1\n");
  readScreen();
  const uint64_t before = band(480);
  blockSaves();

  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Accomplished);  // kept here to read why
  EXPECT_STREQ(gMenu.saveProblem, "The game could not be saved: Is a directory. ENTER goes on without saving.");
  frame();
  EXPECT_NE(band(480), before);
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), saved);

  keys({VK_ENTER});  // goes on; the intro still says it
  frame();
  frame();
  EXPECT_EQ(gScreen, Screen::Intro);
  EXPECT_EQ(engine.currentLevel, 1);
  EXPECT_NE(gMenu.saveProblem[0], '\0');
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), saved);
  play();
  EXPECT_EQ(gMenu.saveProblem[0], '\0');
}

// The save made as the accomplished screen appears is told there at once;
// the Enter that the line asks for goes on.
TEST_F(FailedSave, ASaveThatFailsAsTheLevelIsWonIsToldBeforeAnyKey) {
  writeCampaign({"one", "two"});
  start();
  startNewGame();
  const std::string saved = readFile("kvn-profiles/profile1.pro");
  play();
  blockSaves();
  winLevel();
  EXPECT_STREQ(gMenu.saveProblem, "The game could not be saved: Is a directory. ENTER goes on without saving.");
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), saved);
  readScreen();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Intro);
  EXPECT_EQ(engine.currentLevel, 1);
}

TEST_F(FailedSave, ASaveThatWorksOnTheSecondEnterGoesOnUntold) {
  writeCampaign({"one"});
  start();
  startNewGame();
  play();
  winLevel();
  blockSaves();
  readScreen();
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Accomplished);
  unblockWrites("kvn-profiles/profile1.pro");  // the player made room
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Finished);
  readScreen();
  keys({'K'});  // ends the last message
  frame();
  EXPECT_EQ(gScreen, Screen::Credits);
  EXPECT_EQ(gMenu.saveProblem[0], '\0');
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro").substr(0, 8), "1\nneo\n0\n");
}

TEST_F(FailedSave, ANewPlayerWhoCannotBeSavedIsToldOnTheIntro) {
  writeCampaign({"one"});
  blockSaves();
  start();
  startNewGame();
  EXPECT_TRUE(contains(gMenu.saveProblem, "The game could not be saved: Is a directory."));
  frame();
  EXPECT_NE(band(580), 0u);
}

TEST(FolderFlush, AFolderIsFlushedAndAMissingOneFails) {
  EXPECT_EQ(platform::flushFolderToDisk("."), 1);
  EXPECT_EQ(platform::flushFolderToDisk(""), 1);  // the working folder
  EXPECT_EQ(platform::flushFolderToDisk("/no/such/folder"), 0);
}

}  // namespace
