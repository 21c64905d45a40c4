/*
 * Runs the real engine start-up in a throwaway game folder and checks what it leaves behind: the
 * global settings, the level table, the device objects, the first screen and the log. A test
 * writes its ini and list files first, calls Init, then compares gSettings and gEngine with the
 * text it wrote. The second half goes the other way, from gSettings through saveSoundSettings to
 * KorvaneSound.ini and back. Both gEngine and gSettings are globals, so a test that calls Init
 * several times has to release the engine between the calls.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless_sound.h"
#include "shell/GameScreen.h"
#include "engine/Settings.h"
#include "shell/UEngine.h"
#include "sound/gvSound.h"
#include "support/GameFolderTest.h"
#include "support/LinuxOnly.h"

// Tests that start the shared gEngine in a folder which already holds a valid two-level campaign,
// so a case writes only the file it is about.
class EngineInitTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    writeFile("kvn-mission/LevelList.txt", "2\nlevel01\nlevel02\n");
    gScreen = Screen::Playing;  // Init must set the menu
  }
  // The engine is released while the game folder still stands. Tests that loop over cases have
  // already released it after their last case, so releaseAll has to bear a second call in a row.
  void TearDown() override {
    gEngine.releaseAll();
    GameFolderTest::TearDown();
  }
  // Counts the played requests of any sound, not just the menu music. It serves as a music count
  // because Init is the only thing here that plays something, and it needs clearSoundRequests
  // between cases.
  int menuMusicPlays() { return headless::countSoundRequests(headless::kSoundPlayed); }
};

TEST_F(EngineInitTest, WithoutIniFilesTheDefaultsStand) {
  gEngine.Init();
  EXPECT_EQ(gSettings.iniLoaded, 0);
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_STREQ(gSettings.skinName, "default.skin");
  EXPECT_STREQ(gSettings.playerName, "vortel");
  // The colour the game ships with, not black text on the black screens.
  EXPECT_EQ(gSettings.textRed, 120);
  EXPECT_EQ(gSettings.textGreen, 230);
  EXPECT_EQ(gSettings.textBlue, 150);
  EXPECT_EQ(gSettings.musicOn, 0);
  EXPECT_EQ(gSettings.sfxOn, 0);
  EXPECT_EQ(gEngine.levelCount, 2);
  EXPECT_EQ(gEngine.currentLevel, 0);
  EXPECT_STREQ(gEngine.levelNames[0], "level01");
  EXPECT_STREQ(gEngine.levelNames[1], "level02");
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_EQ(menuMusicPlays(), 0);

  const std::string log = logText();
  // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
  // check: no line may be logged ahead of these two.
  EXPECT_EQ(log.rfind("\nUEngine::Init() - Initializing engine\nUEngine::Init() - Loading Korvane.ini", 0), 0u)
      << log;
  EXPECT_TRUE(contains(log, "\nUEngine::Init() - 2 levels in game."));
  const std::string last = "\nUEngine::Init() - engine initialized.";
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
}

TEST_F(EngineInitTest, MakesTheDeviceKeyboardSoundAndFourPictureWindows) {
  gEngine.Init();
  ASSERT_NE(gEngine.device, nullptr);
  EXPECT_NE(gEngine.keyboard, nullptr);
  EXPECT_NE(gEngine.sound, nullptr);
  // Init makes no level manager; one appears only when a game is started from the menu.
  EXPECT_EQ(gEngine.levelManager, nullptr);
  EXPECT_EQ(gEngine.device->width, 800);
  EXPECT_EQ(gEngine.device->height, 600);
  const gvWindow* windows[] = {gEngine.menuWindow, gEngine.creditsWindow, gEngine.failedWindow,
                               gEngine.titleWindow};
  for (const gvWindow* w : windows) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 0);
    EXPECT_EQ(w->y, 0);
    EXPECT_EQ(w->width, 800);
    EXPECT_EQ(w->height, 600);
  }
  // The title picture is loaded once for each of the last two windows.
  const char* pictures[] = {kPictureMenu, kPictureCredits,
                            kPictureTitle, kPictureTitle};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(contains(logText(), std::string("\ngvWindow::create() - (0,0) 800x600 [") + pictures[i] + "]"))
        << pictures[i];
  }
}

TEST_F(EngineInitTest, FullIniGivesSkinColourAndMissionFolder) {
  // The full layout: skin name, a number, red green blue on one line, then the campaign folder.
  // The level list is then read from that folder, not from kvn-mission, which SetUp filled with
  // two levels.
  writeFile("Korvane.ini", "green.skin\n1\n0 255 0\nmy-campaign\n");
  writeFile("my-campaign/LevelList.txt", "1\nfirst\n");
  gEngine.Init();
  EXPECT_EQ(gSettings.iniLoaded, 1);
  EXPECT_STREQ(gSettings.skinName, "green.skin");
  EXPECT_EQ(gSettings.textRed, 0);
  EXPECT_EQ(gSettings.textGreen, 255);
  EXPECT_EQ(gSettings.textBlue, 0);
  EXPECT_STREQ(gSettings.missionFolder, "my-campaign");
  EXPECT_EQ(gEngine.levelCount, 1);
  EXPECT_STREQ(gEngine.levelNames[0], "first");
  EXPECT_FALSE(contains(logText(), "Korvane.ini is incomplete"));
}

// The shipped colour stands in only when no colour part was read. With "10 20" two parts were
// read, so the missing blue is 0 and not 150. In the last case the "x" stands where a number is
// due, so the good colour and folder after it are ignored as well.
TEST_F(EngineInitTest, ShortIniKeepsWhatWasReadAndDefaultsForTheRest) {
  struct Case {
    const char* text;
    const char* skin;
    int red, green, blue;
  } cases[] = {
      // no colour read: the shipped one instead of black text
      {"", "default.skin", 120, 230, 150},
      {"green.skin", "green.skin", 120, 230, 150},
      {"green.skin\n1\n", "green.skin", 120, 230, 150},
      {"green.skin\n1\n10 20", "green.skin", 10, 20, 0},
      {"green.skin\n1\n10 20 30\n", "green.skin", 10, 20, 30},
      {"green.skin\nx\n10 20 30\nfolder\n", "green.skin", 120, 230, 150},  // garbled: reading stops
  };
  for (const Case& c : cases) {
    // Settings and log are cleared so that a skin read by the case before, or its "incomplete"
    // line, cannot make this case pass.
    resetSettings();
    clearLog();
    writeFile("Korvane.ini", c.text);
    gEngine.Init();
    EXPECT_EQ(gSettings.iniLoaded, 1) << c.text;
    EXPECT_STREQ(gSettings.skinName, c.skin) << c.text;
    EXPECT_EQ(gSettings.textRed, c.red) << c.text;
    EXPECT_EQ(gSettings.textGreen, c.green) << c.text;
    EXPECT_EQ(gSettings.textBlue, c.blue) << c.text;
    EXPECT_STREQ(gSettings.missionFolder, "kvn-mission") << c.text;
    EXPECT_EQ(gEngine.levelCount, 2) << c.text;
    EXPECT_TRUE(contains(logText(), "\nUEngine::Init() - Korvane.ini is incomplete")) << c.text;
    gEngine.releaseAll();
  }
}

// Of the 200 characters 127 are kept. The other 73 must be skipped up to the line break: were they
// left in the stream, they would be taken for the number on the second line, and blue would never
// become 3.
TEST_F(EngineInitTest, OverlongIniNamesAreCutAndTheRestStaysInStep) {
  const std::string longSkin(200, 's');
  writeFile("Korvane.ini", longSkin + "\n1\n1 2 3\nkvn-mission\n");
  gEngine.Init();
  EXPECT_EQ(std::string(gSettings.skinName), std::string(127, 's'));
  EXPECT_EQ(gSettings.textBlue, 3);
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
}

TEST_F(EngineInitTest, SoundSwitchesFromKorvaneSoundIni) {
  // A real wave file is needed, or channel 0 would have no clip to hold even with music on.
  writeWave(kMusicMenu);
  // The missing-file case must come first, since nothing deletes the file a later case writes. "1"
  // alone leaves effects off, and "on" stops the reading, so the 1 after it does not count. "7 -2"
  // shows that a blank separates the switches as well as a line break.
  struct Case {
    const char* text;  // null: no file
    int music, sfx;
  } cases[] = {
      {nullptr, 0, 0}, {"0\n1\n", 0, 1}, {"1\n0\n", 1, 0}, {"1", 1, 0},
      {"", 0, 0},      {"on\n1\n", 0, 0}, {"7 -2", 1, 1},  // any number but 0 is on
  };
  for (const Case& c : cases) {
    if (c.text != nullptr) writeFile("KorvaneSound.ini", c.text);
    // The count has to start from 0 here, because it is compared directly with c.music, which is 0
    // or 1.
    headless::clearSoundRequests();
    gEngine.Init();
    const char* shown = c.text != nullptr ? c.text : "(missing)";
    EXPECT_EQ(gSettings.musicOn, c.music) << shown;
    EXPECT_EQ(gSettings.sfxOn, c.sfx) << shown;
    // The menu music starts, looping, only with music on.
    EXPECT_EQ(menuMusicPlays(), c.music) << shown;
    const SoundChannel* music = gEngine.sound->channelState(0);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip != nullptr, c.music == 1) << shown;
    if (c.music == 1) {
      EXPECT_EQ(music->loop, 1) << shown;
    }
    gEngine.releaseAll();
  }
}

// levelCount is the number of names kept, not the number the first line promises. A list of 5 with
// two names gives 2, and one of 60 stops at 50, whose last name is level49. Where three of five
// names are refused, the two left close up, so "b" lands at index 1.
TEST_F(EngineInitTest, LevelListEdgeCases) {
  std::string sixty = "60\n";
  for (int i = 0; i < 60; ++i) sixty += "level" + std::to_string(i) + "\n";
  const std::string longName(300, 'n');
  struct Case {
    const char* text;  // null: no file
    int count;
    const char* lastName;
    const char* logPart;
  } cases[] = {
      {nullptr, 0, "", "\nUEngine::Init() - failed to open kvn-mission/LevelList.txt"},
      {"0\n", 0, "", "\nUEngine::Init() - 0 levels in game."},
      {"-4\nx\n", 0, "", "\nUEngine::Init() - 0 levels in game."},
      {"3\na\r\nb\r\nc\r\n", 3, "c", "\nUEngine::Init() - 3 levels in game."},
      {"5\na\nb\n", 2, "b", "\nUEngine::Init() - kvn-mission/LevelList.txt names only 2 of its 5 levels."},
      {sixty.c_str(), 50, "level49", "\nUEngine::Init() - kvn-mission/LevelList.txt lists 60 levels, keeping the first 50."},
      {"junk\n", 0, "", "\nUEngine::Init() - 0 levels in game."},
      // Names that lead out of the campaign are refused; the rest keep their order.
      {"5\na\n../../tmp/evil\n/etc\nsub/../../x\nb\n", 2, "b",
       "\nUEngine::Init() - level ../../tmp/evil refused, a level name may not be an absolute path or hold \"..\""},
      {"2\n/etc\nok\n", 1, "ok",
       "\nUEngine::Init() - level /etc refused, a level name may not be an absolute path or hold \"..\""},
  };
  for (const Case& c : cases) {
    // SetUp has already written a list, so the missing-file case has to delete it.
    if (c.text != nullptr) writeFile("kvn-mission/LevelList.txt", c.text);
    else std::remove("kvn-mission/LevelList.txt");
    clearLog();
    gEngine.Init();
    EXPECT_EQ(gEngine.levelCount, c.count) << c.logPart;
    // With no levels the index would be -1.
    if (c.count > 0) {
      EXPECT_STREQ(gEngine.levelNames[c.count - 1], c.lastName);
    }
    EXPECT_TRUE(contains(logText(), c.logPart)) << logText();
    gEngine.releaseAll();
  }
  // The 300-character name is cut to 255 and the rest of its line dropped, so the second entry is
  // still "next" and not the tail of the first.
  writeFile("kvn-mission/LevelList.txt", "2\n" + longName + "\nnext\n");
  gEngine.Init();
  EXPECT_EQ(gEngine.levelCount, 2);
  EXPECT_EQ(std::string(gEngine.levelNames[0]), std::string(255, 'n'));
  EXPECT_STREQ(gEngine.levelNames[1], "next");
}

// A level folder linked out of the campaign is refused too; one linked
// inside it is played.
TEST_F(EngineInitTest, LevelListLinksOutOfTheCampaignAreRefused) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  makeFolder("elsewhere");
  makeFolder("kvn-mission/real");
  // This link gets a full path because a relative target is resolved from the folder that holds
  // the link. The next one uses that: "real" means kvn-mission/real.
  ASSERT_EQ(symlink((folder() + "/elsewhere").c_str(), "kvn-mission/linked"), 0);
  ASSERT_EQ(symlink("real", "kvn-mission/alias"), 0);
  writeFile("kvn-mission/LevelList.txt", "3\nlinked\nalias\nmissing\n");
  clearLog();
  gEngine.Init();
  // "missing" counts as a level although no such folder exists: the list refuses names that lead
  // outside, not names without a folder.
  ASSERT_EQ(gEngine.levelCount, 2);
  EXPECT_STREQ(gEngine.levelNames[0], "alias");
  EXPECT_STREQ(gEngine.levelNames[1], "missing");
  EXPECT_TRUE(contains(logText(), "\nUEngine::Init() - level linked refused, it leads outside the campaign folder"));
  gEngine.releaseAll();
}

// Has no TearDown of its own to release the engine, so a test here that calls Init must also call
// releaseAll.
class SoundSettingsTest : public GameFolderTest {};

TEST_F(SoundSettingsTest, WritesTheSwitchesAndTheComments) {
  writeFile("KorvaneSound.ini", "1\n1\nold text that must go\n");
  gSettings.musicOn = 0;  // switched off during the game
  gSettings.sfxOn = 1;
  gEngine.saveSoundSettings();
  // Compares the whole file, so the old text must be gone and no line break may follow the last
  // comment.
  EXPECT_EQ(readFile("KorvaneSound.ini"),
            "0\n1\n\n\n; First line 1 : music on / 0 : music off\n; Second line 1 : sfx on / 0 : sfx off");
  EXPECT_FALSE(exists("KorvaneSound.ini.tmp"));
  EXPECT_EQ(logText(), "");
}

TEST_F(SoundSettingsTest, AnUnwritableFolderIsLoggedAndLeavesTheOldFile) {
  writeFile("KorvaneSound.ini", "1\n1\n");
  // The switches go to a temporary file first, which is why a failed write cannot damage the old
  // one.
  blockWrites("KorvaneSound.ini");  // the temporary file cannot be made
  gEngine.saveSoundSettings();
  EXPECT_EQ(readFile("KorvaneSound.ini"), "1\n1\n");
  EXPECT_EQ(logText(), "\nUEngine::saveSoundSettings() - failed to write KorvaneSound.ini");
}

TEST_F(SoundSettingsTest, SavedSwitchesAreReadBackAtTheNextStart) {
  writeWave(kMusicMenu);
  gSettings.musicOn = 1;
  gSettings.sfxOn = 0;
  gEngine.saveSoundSettings();
  // Wipes the switches in memory, so the values checked below can come only from the file.
  resetSettings();
  gEngine.Init();
  EXPECT_EQ(gSettings.musicOn, 1);
  EXPECT_EQ(gSettings.sfxOn, 0);
  gEngine.releaseAll();
}

// The build writes a default "KorvaneSound.ini" into a game folder that has
// none (music and effects on), in the game's own layout, and leaves a
// player's file alone on every later build.
TEST_F(SoundSettingsTest, BuildDefaultTurnsSoundOnAndNeverReplacesThePlayersFile) {
  if (std::system("cmake --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "cmake is not on the path";
  const std::string script = std::string(KORVANE_SOURCE_DIR) + "/cmake/DefaultSoundSettings.cmake";
  // The definition has to stand before -P, since cmake hands a script only the definitions given
  // ahead of it.
  const std::string run = "cmake -DDST=" + folder() + "/KorvaneSound.ini -P " + script;
  ASSERT_EQ(std::system(run.c_str()), 0);
  // Read now, because saveSoundSettings below writes to the same path.
  const std::string written = readFile("KorvaneSound.ini");
  EXPECT_FALSE(exists("KorvaneSound.ini.tmp"));

  gSettings.musicOn = 1;
  gSettings.sfxOn = 1;
  gEngine.saveSoundSettings();
  EXPECT_EQ(written, readFile("KorvaneSound.ini"));  // byte for byte what the game writes

  writeWave(kMusicMenu);
  resetSettings();
  gEngine.Init();
  EXPECT_EQ(gSettings.musicOn, 1);
  EXPECT_EQ(gSettings.sfxOn, 1);
  gEngine.releaseAll();

  // The same command runs again with a file present. It must leave these four bytes alone, or a
  // rebuild would turn the sound back on.
  writeFile("KorvaneSound.ini", "0\n0\n");  // the player switched both off
  ASSERT_EQ(std::system(run.c_str()), 0);
  EXPECT_EQ(readFile("KorvaneSound.ini"), "0\n0\n");
}
