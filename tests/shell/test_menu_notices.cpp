// What the player is told on the screen when the menu cannot do what was
// asked: a mod without a level to play, a settings file or a profile that
// could not be written, a remembered mod that is gone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Settings.h"
#include "engine/entryWindows.h"
#include "platform/platform.h"
#include "shell/MainMenu.h"
#include "shell/MenuState.h"
#include "console/gvWindow.h"
#include "world/UGameLevelManager.h"

namespace {

class MenuNotices : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    writeCampaign({"one", "two"});
    writeFile("Korvane.ini", "default.skin\n1\n255 255 0\nkvn-mission\n");  // yellow text
    writeBlackMenuPicture();
  }
  void press(int key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      keys({key});
      frame();
    }
  }
  // From CONNECT on the main list: GAME MOD, the mod at index, Enter.
  void chooseMod(int index) {
    press(VK_UP_KEY, 3);
    press(VK_ENTER);
    press(VK_DOWN_KEY, index);
    press(VK_ENTER);
  }
  // The notice row under the menu window holds text.
  bool noticeShown() const {
    return !engine.device->hasFont() || inkIn(kMenuNoticeY, kMenuNoticeY + 13, 0, 800) > 20;
  }
};

}  // namespace

// "/", ".", "..", a FIFO and a folder that is not there: the campaign in
// force stays, the menu says why, and the next key takes the line away.
TEST_F(MenuNotices, AModWithoutALevelToPlayIsToldAndNotTaken) {
  std::filesystem::create_directories("kvn-mission-extra");
#if defined(_WIN32)
  const std::vector<const char*> folders = {"/", ".", "..", "kvn-mission-extra/gone"};  // no FIFOs there
#else
  ASSERT_EQ(mkfifo("a-fifo", 0600), 0);
  const std::vector<const char*> folders = {"/", ".", "..", "a-fifo", "kvn-mission-extra/gone"};
#endif
  start();
  for (const char* folder : folders) {
    writeFile("kvn-mission-extra/bad.mod", std::string("Bad\n") + folder + "\nbroken\n");
    chooseMod(0);
    EXPECT_STREQ(gSettings.missionFolder, "kvn-mission") << folder;
    EXPECT_EQ(engine.levelCount, 2) << folder;
    EXPECT_EQ(gMenu.menuState, MENU_MAIN) << folder;
    EXPECT_EQ(std::string(gMenu.notice), std::string("Bad has no level to play (") + folder + "): not loaded.");
    frame();
    EXPECT_TRUE(noticeShown()) << folder;
    press(VK_DOWN_KEY);  // moving keeps it
    EXPECT_TRUE(noticeShown()) << folder;
    press(VK_UP_KEY, 4);  // back to CONNECT
    EXPECT_EQ(gMenu.mainChoice, 0);
  }
  EXPECT_EQ(readFile("Korvane.ini"), "default.skin\n1\n255 255 0\nkvn-mission\n");  // never remembered
  EXPECT_EQ(countOf(log(), "\nUEngine :: mod [Bad] has no level to play in "), int(folders.size()));

  // A folder name Korvane.ini would give back as another folder.
  writeFile("kvn-mission-extra/bad.mod", "Bad\nkvn-mission-extra/two words\nbroken\n");
  writeFile("kvn-mission-extra/two words/LevelList.txt", "1\nvault\n");
  chooseMod(0);
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_STREQ(gMenu.notice, "Bad: its folder name has a blank or is too long, not loaded.");

  // The campaign itself without levels: CONNECT says so.
  press(VK_ESCAPE);
  EXPECT_STREQ(gMenu.notice, "");
  std::filesystem::remove("kvn-mission/LevelList.txt");
  engine.readLevelList();
  press(VK_UP_KEY, 3);
  press(VK_ENTER);  // CONNECT
  press(VK_ENTER);  // the first slot
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_STREQ(gMenu.notice, "There is no level to play in kvn-mission.");
}

TEST_F(MenuNotices, AFailedSettingsWriteIsToldWhereItHappened) {
  makeFolder("kvn-skin/b.skin");
  start();
  // Korvane.ini, on choosing a skin: told in the menu.
  blockWrites("Korvane.ini");  // the temporary file cannot be made
  press(VK_DOWN_KEY, 2);
  press(VK_ENTER);
  press(VK_ENTER);
  EXPECT_STREQ(gSettings.skinName, "b.skin");  // in force until the game ends
  frame();
  EXPECT_EQ(std::string(gMenu.notice).rfind("Korvane.ini could not be saved: ", 0), 0u) << gMenu.notice;
  EXPECT_TRUE(noticeShown());
  press(VK_ESCAPE);
  EXPECT_STREQ(gMenu.notice, "");

  // KorvaneWindow.ini, on Alt+Enter in a level: a console line.
  press(VK_UP_KEY, 2);  // back to CONNECT
  startNewGame();
  play();
  blockWrites(platform::kWindowSettingsFile);
  windowProcedure(platform::MSG_DISPLAYMODE, 1, 0);
  EXPECT_STRNE(gSettings.writeProblem, "");
  frame();
  ASSERT_NE(engine.levelManager, nullptr);
  std::string console;
  for (int row = 0; row <= engine.levelManager->consoleWindow->cursorRow && row < 2048; ++row) {
    console += engine.levelManager->consoleWindow->rowText(row);
    console += "\n";
  }
  EXPECT_NE(console.find("> KorvaneWindow.ini could not be saved: "), std::string::npos) << console;
  EXPECT_STREQ(gSettings.writeProblem, "");
}

TEST_F(MenuNotices, ExitTellsWhenTheSoundSettingsCannotBeSaved) {
  start();
  blockWrites("KorvaneSound.ini");
  press(VK_UP_KEY);  // EXIT
  keys({VK_ENTER});
  EXPECT_EQ(frame(), 0);  // the game stays, telling why
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_EQ(std::string(gMenu.notice).rfind("KorvaneSound.ini could not be saved: ", 0), 0u) << gMenu.notice;
  frame();
  EXPECT_TRUE(noticeShown());
  keys({VK_ENTER});  // and leaves when asked again
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(engine.soundSettingsSaved, 1);  // the shutdown does not try again
}

TEST_F(MenuNotices, ExitSavesTheSoundSettings) {
  start();
  gSettings.musicOn = 0;
  gSettings.sfxOn = 1;
  press(VK_UP_KEY);
  keys({VK_ENTER});
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(readFile("KorvaneSound.ini").substr(0, 4), "0\n1\n");
  EXPECT_EQ(engine.soundSettingsSaved, 1);
}

TEST_F(MenuNotices, ADeletionThatFailsIsTold) {
  writeFile("kvn-profiles/profile1.pro", "1\nneo\n0\n");
  start();
  blockWrites("kvn-profiles/profile1.pro");
  press(VK_DOWN_KEY);
  press(VK_ENTER);  // REHASH
  press(VK_ENTER);  // the question
  press(VK_ENTER);  // yes
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), "1\nneo\n0\n");
  EXPECT_EQ(std::string(gMenu.notice).rfind("neo could not be deleted: ", 0), 0u) << gMenu.notice;
}

// A remembered mod whose level list is gone gives way to the default
// campaign at start, with one log line.
TEST_F(MenuNotices, ARememberedModThatIsGoneGivesWayToTheCampaign) {
  writeFile("Korvane.ini", "default.skin\n1\n255 255 0\nkvn-mission-extra/gone\n");
  start();
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_EQ(engine.levelCount, 2);
  EXPECT_EQ(countOf(log(), "kvn-mission-extra/gone"), 1);
  EXPECT_TRUE(contains(log(), "\nUEngine::Init() - kvn-mission-extra/gone has no level to play, the game plays kvn-mission instead."));
  EXPECT_EQ(readFile("Korvane.ini"), "default.skin\n1\n255 255 0\nkvn-mission-extra/gone\n");  // kept for its return
}
