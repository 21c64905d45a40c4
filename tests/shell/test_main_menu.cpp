#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "shell/MainMenu.h"
#include "shell/MenuState.h"
#include "shell/ProfileFile.h"
#include "shell/ProfileLists.h"
#include "shell/GameScreen.h"
#include "shell/TextCopy.h"
#include "engine/Settings.h"
#include "world/UGameLevelManager.h"

TEST(MenuEntry, HighlightedEntriesArePaddedToSeventeen) {
  char line[200];
  formatMenuEntry(line, sizeof line, "CONNECT", true);
  EXPECT_STREQ(line, "[+] CONNECT           [+]");  // ten blanks, then " [+]"
  formatMenuEntry(line, sizeof line, "CONNECT", false);
  EXPECT_STREQ(line, " |  CONNECT");
  formatMenuEntry(line, sizeof line, "Operation Night!!", true);  // 17 characters: no blanks
  EXPECT_STREQ(line, "[+] Operation Night!! [+]");
  formatMenuEntry(line, sizeof line, "an entry of twenty char", true);  // the longest the window holds
  EXPECT_STREQ(line, "[+] an entry of twenty char [+]");
}

TEST(MenuEntry, LongEntriesAndTheDeleteQuestionFitTheWindow) {
  auto rows = [](const char* line) {
    std::vector<std::string> out;
    for (const char* at = line;; ++at) {
      const char* end = std::strchr(at, '\n');
      out.emplace_back(at, end != nullptr ? static_cast<size_t>(end - at) : std::strlen(at));
      if (end == nullptr) return out;
      at = end;
    }
  };
  char line[200];
  // An entry longer than the window holds is cut with "..." (a name read
  // from a hand-edited profile), highlighted or not.
  const std::string longName = std::string(127, 'q') + " :: [0]";
  formatMenuEntry(line, sizeof line, longName.c_str(), true);
  EXPECT_EQ(std::string(line), "[+] " + std::string(20, 'q') + "... [+]");
  formatMenuEntry(line, sizeof line, longName.c_str(), false);
  EXPECT_EQ(std::string(line), " |  " + std::string(24, 'q') + "...");

  struct Case {
    std::string name;
    std::vector<std::string> shown;  // the rows as drawn, highlighted
  } cases[] = {
      {"neo", {"[+] Enter again deletes neo,", "    Esc keeps it      [+]"}},
      {"neoabc", {"[+] Enter again deletes neoabc,", "    Esc keeps it      [+]"}},
      {"neoabcdef", {"[+] Enter again deletes", "    neoabcdef, Esc keeps it [+]"}},  // the login's longest
      {"abcdefghij", {"[+] Enter again deletes", "    abcdef..., Esc keeps it [+]"}},
      {std::string(127, 'w'), {"[+] Enter again deletes", "    wwwwww..., Esc keeps it [+]"}},  // a profile's longest
  };
  for (const Case& c : cases) {
    char question[160];
    deleteQuestion(c.name.c_str(), question, sizeof question);
    formatMenuEntry(line, sizeof line, question, true);
    const std::vector<std::string> drawn = rows(line);
    EXPECT_EQ(drawn, c.shown) << c.name;
    for (const std::string& row : drawn) EXPECT_LE(static_cast<int>(row.size()), kMenuColumns) << row;
  }
}

TEST(LoginName, LettersAndDigitsUpToNine) {
  char name[16] = {};
  EXPECT_EQ(applyLoginKey(name, VK_ENTER), 0);  // an empty name is not taken
  EXPECT_EQ(applyLoginKey(name, VK_BACKSPACE), 0);
  EXPECT_STREQ(name, "");
  for (int key : {int('N'), int('E'), int('O'), int('7'), int(' '), int('-'), int(VK_F1)}) applyLoginKey(name, key);
  EXPECT_STREQ(name, "neo7");
  applyLoginKey(name, VK_BACKSPACE);
  EXPECT_STREQ(name, "neo");
  for (const char* c = "ABCDEFGHIJ"; *c; ++c) applyLoginKey(name, *c);
  EXPECT_STREQ(name, "neoabcdef");
  EXPECT_EQ(applyLoginKey(name, VK_ENTER), 1);
}

using MainMenu = EngineTest;

TEST_F(MainMenu, UpAndDownWrapAndTheChoiceIsKept) {
  writeCampaign({"one"});
  start();
  keys({VK_UP_KEY});
  frame();
  EXPECT_EQ(gMenu.mainChoice, 5);  // CONNECT -> EXIT
  keys({VK_DOWN_KEY});
  frame();
  EXPECT_EQ(gMenu.mainChoice, 0);  // EXIT -> CONNECT
  keys({VK_DOWN_KEY, VK_DOWN_KEY, VK_DOWN_KEY, VK_DOWN_KEY});
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(gMenu.mainChoice, 4);

  // CREDITS: the credits screen; Enter (or Esc) there brings back the main list with
  // CREDITS still highlighted. Other keys are dropped.
  keys({VK_ENTER});
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(gScreen, Screen::Credits);
  EXPECT_NE(gScreen, Screen::Menu);
  readScreen();
  keys({'X'});
  frame();
  EXPECT_EQ(gScreen, Screen::Credits);
  keys({VK_ENTER});
  frame();
  EXPECT_NE(gScreen, Screen::Credits);
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_EQ(gMenu.mainChoice, 4);
  // Esc leaves them too.
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Credits);
  readScreen();
  keys({VK_ESCAPE});
  frame();
  EXPECT_NE(gScreen, Screen::Credits);
  EXPECT_EQ(gScreen, Screen::Menu);

  // Escape on the main list changes nothing visible.
  keys({VK_ESCAPE});
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_MAIN_AGAIN);
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
  EXPECT_EQ(gScreen, Screen::Menu);
}

TEST_F(MainMenu, MovingPlaysTheMenuSoundOnlyWithEffectsOn) {
  writeCampaign({"one"});
  start();
  gSettings.sfxOn = 0;
  keys({VK_DOWN_KEY});
  frame();
  EXPECT_FALSE(contains(log(), "kvnze-soundfx/menu.wav"));
  gSettings.sfxOn = 1;
  keys({VK_DOWN_KEY});
  frame();
  // The test folder has no sound files: the request shows as a failed play.
  EXPECT_TRUE(contains(log(), "\ngvSound::playSoundFile() - Failed to play : kvnze-soundfx/menu.wav"));
}

TEST_F(MainMenu, ExitEndsTheLoop) {
  writeCampaign({"one"});
  start();
  keys({VK_UP_KEY});
  EXPECT_EQ(frame(), 0);
  keys({VK_ENTER});
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(gScreen, Screen::Exit);
  EXPECT_NE(gScreen, Screen::Menu);
}

TEST_F(MainMenu, NewPlayerLogsInAndIsSavedAtOnce) {
  writeCampaign({"one", "two"});
  start();
  // Enter on CONNECT, Enter on the first (empty) slot, then the login screen
  // takes the keys typed since the last frame, in the same frame.
  keys({VK_ENTER, VK_ENTER});
  type("NEO");
  keys({VK_ENTER});
  frame();
  EXPECT_STREQ(gSettings.playerName, "neo");
  EXPECT_NE(gScreen, Screen::Menu);
  EXPECT_EQ(gScreen, Screen::Intro);
  ASSERT_NE(engine.levelManager, nullptr);
  EXPECT_EQ(engine.currentLevel, 0);
  EXPECT_TRUE(contains(log(), "\nUEngine::doGameMenu() - loading game level."));
  EXPECT_TRUE(contains(log(), "start loading level : [one]"));
  // used, name, level 0, the new-game record and the check value.
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"),
            "1\nneo\n0\n0\n100\n0\n1\n1\n1\n0\n1\n426\n");
}

TEST_F(MainMenu, StoredPlayerContinuesAtTheStoredLevel) {
  writeCampaign({"one", "two", "three", "four"});
  writeFile("kvn-profiles/profile2.pro", "1\nneo\n2\n5\n1500\n800\n2\n1\n1\n0\n1\n2634\n");
  start();
  keys({VK_ENTER, VK_DOWN_KEY});
  frame();
  EXPECT_EQ(gMenu.listChoice, 1);
  keys({VK_ENTER});
  frame();
  ASSERT_NE(engine.levelManager, nullptr);
  EXPECT_EQ(gMenu.profileSlot, 1);
  EXPECT_EQ(engine.currentLevel, 2);
  EXPECT_STREQ(gSettings.playerName, "neo");
  EXPECT_EQ(engine.levelManager->player.hIQ, 800);
  EXPECT_EQ(engine.levelManager->player.balance, 1500 + 500);  // the level has no level.ini
  EXPECT_EQ(engine.levelManager->player.passwordCrackerVersion, 2);
  EXPECT_EQ(engine.levelManager->player.localhostMapX, 37);
  EXPECT_TRUE(contains(log(), "start loading level : [three]"));
  EXPECT_FALSE(contains(log(), "check value mismatch"));
}

TEST_F(MainMenu, ProfileWithBadCheckValueStillLoads) {
  writeCampaign({"one", "two"});
  writeFile("kvn-profiles/profile1.pro", "1\nneo\n7\n5\n1500\n800\n2\n1\n1\n0\n1\n1\n");
  start();
  keys({VK_ENTER, VK_ENTER});
  frame();
  ASSERT_NE(engine.levelManager, nullptr);
  EXPECT_EQ(engine.currentLevel, 0);  // level 7 is outside the campaign
  EXPECT_EQ(engine.levelManager->player.hIQ, 800);
  EXPECT_EQ(countOf(log(), "\nloadProfile() - check value mismatch in kvn-profiles/profile1.pro"), 1);
}

TEST_F(MainMenu, CampaignWithoutLevelsKeepsTheMenu) {
  start();  // no LevelList.txt at all
  keys({VK_ENTER, VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_NE(gScreen, Screen::Intro);
  EXPECT_EQ(engine.levelManager, nullptr);
  EXPECT_EQ(countOf(log(), "\nUEngine::doGameMenu() - no level to start in kvn-mission"), 1);
  EXPECT_FALSE(exists("kvn-profiles/profile1.pro"));
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
}

TEST_F(MainMenu, DeletingAPlayerAsksOnceMoreThenEmptiesTheSlot) {
  writeCampaign({"one"});
  const std::string neo = "1\nneo\n0\n5\n1500\n800\n2\n1\n1\n0\n1\n2632\n";
  writeFile("kvn-profiles/profile3.pro", neo);
  writeFile("Korvane.ini", "default.skin\n1\n255 255 0\nkvn-mission\n");  // yellow text
  writeBlackMenuPicture();
  start();
  // Text on the sixth row: the question's second row moves the last slot there.
  auto questionInk = [&] { return inkIn(535, 548, 560, 790); };
  keys({VK_DOWN_KEY});
  frame();
  keys({VK_ENTER, VK_DOWN_KEY});  // REHASH, and the delete list moves down
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_REHASH);
  keys({VK_DOWN_KEY});
  frame();
  EXPECT_EQ(questionInk(), 0);

  // The first Enter asks on the slot's line; Esc keeps the player, and so
  // does moving away.
  for (int keep : {int(VK_ESCAPE), int(VK_UP_KEY)}) {
    keys({VK_ENTER});
    frame();
    EXPECT_EQ(gMenu.deleteAsked, 2);
    frame();
    if (engine.device->hasFont()) {
      EXPECT_GT(questionInk(), 20);
    }
    EXPECT_EQ(inkOutsideTheMenuWindow(), 0);
    EXPECT_EQ(readFile("kvn-profiles/profile3.pro"), neo);  // nothing written yet
    keys({keep});
    frame();
    EXPECT_EQ(gMenu.deleteAsked, -1);
    EXPECT_EQ(gMenu.menuState, MENU_REHASH);
    EXPECT_EQ(readFile("kvn-profiles/profile3.pro"), neo);
    if (keep == VK_UP_KEY) {
      EXPECT_EQ(gMenu.listChoice, 1);
      keys({VK_DOWN_KEY});
      frame();
    }
  }
  keys({VK_ENTER});
  frame();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(readFile("kvn-profiles/profile3.pro"), "0");
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
  EXPECT_EQ(gMenu.listChoice, 0);
  EXPECT_EQ(gMenu.profileSlot, 2);
}

// The question for the longest name the login gives and the longest a
// profile file holds stays inside the menu window.
TEST_F(MainMenu, TheDeleteQuestionStaysInsideTheMenuWindow) {
  writeCampaign({"one"});
  writeFile("Korvane.ini", "default.skin\n1\n255 255 0\nkvn-mission\n");
  writeBlackMenuPicture();
  for (const std::string& name : {std::string("neoabcdef"), std::string(127, 'w')}) {
    writeFile("kvn-profiles/profile1.pro", "1\n" + name + "\n0\n0\n100\n0\n1\n1\n1\n0\n1\n0\n");
    start();
    if (!engine.device->hasFont()) GTEST_SKIP() << "no font to draw with";
    keys({VK_DOWN_KEY});
    frame();
    keys({VK_ENTER});  // REHASH
    frame();
    frame();
    EXPECT_EQ(inkOutsideTheMenuWindow(), 0) << name;
    keys({VK_ENTER});  // the question on slot 1
    frame();
    ASSERT_EQ(gMenu.deleteAsked, 0);
    frame();
    EXPECT_EQ(inkOutsideTheMenuWindow(), 0) << name;
    EXPECT_GT(inkIn(475, 488, 560, 790), 20) << name;  // its second row
    keys({VK_ESCAPE});
    frame();
    engine.releaseAll();
    resetMenuState();
    resetProfileListEcho();  // the next name is read afresh
  }
}

TEST_F(MainMenu, SkinChoiceSetsTheSkinAndStaysHighlighted) {
  writeCampaign({"one"});
  for (const char* skin : {"c.skin", "a.skin", "b.skin"}) makeFolder(std::string("kvn-skin/") + skin);
  start();
  keys({VK_DOWN_KEY, VK_DOWN_KEY});
  frame();
  frame();
  keys({VK_ENTER, VK_DOWN_KEY});
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_SKIN);
  keys({VK_ENTER});
  frame();
  EXPECT_STREQ(gSettings.skinName, "b.skin");
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
  EXPECT_EQ(gMenu.listChoice, 1);
  // Opened again, b.skin is highlighted; Escape keeps the highlight.
  keys({VK_ENTER, VK_ESCAPE});
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
  EXPECT_EQ(gMenu.listChoice, 1);

  // Without skins the list closes at once.
  std::filesystem::remove_all("kvn-skin");
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
  EXPECT_STREQ(gSettings.skinName, "b.skin");
}

TEST_F(MainMenu, ModChoiceReplacesTheCampaign) {
  writeCampaign({"one", "two", "three"});
  // No line break after the folder: the folder name stays whole.
  writeFile("kvn-mission-extra/heist.mod", "Heist Extended Edition\nkvn-mission-extra/heist");
  writeFile("kvn-mission-extra/heist/LevelList.txt", "1\nvault\n");
  writeLevel("kvn-mission-extra/heist", "vault");
  start();
  EXPECT_EQ(engine.levelCount, 3);
  keys({VK_UP_KEY, VK_UP_KEY, VK_UP_KEY});  // EXIT, CREDITS, GAME MOD
  for (int i = 0; i < 3; ++i) frame();
  keys({VK_ENTER, VK_ENTER});
  frame();
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission-extra/heist");
  EXPECT_EQ(engine.levelCount, 1);
  EXPECT_STREQ(engine.levelNames[0], "vault");
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
  EXPECT_EQ(gMenu.listChoice, 0);
  EXPECT_TRUE(contains(log(), "\nUEngine :: Loading mod [Heist Extended ] with [1] levels."));

  // A new game now plays the mod's first level.
  keys({VK_UP_KEY, VK_UP_KEY, VK_UP_KEY});  // back to CONNECT
  for (int i = 0; i < 3; ++i) frame();
  keys({VK_ENTER, VK_ENTER});
  type("ZED");
  keys({VK_ENTER});
  frame();
  EXPECT_TRUE(contains(log(), "start loading level : [vault]"));
}

// Every mod can be chosen however many sort ahead of it: the list scrolls.
TEST_F(MainMenu, TheModListScrollsThroughEveryMod) {
  writeCampaign({"one", "two", "three"});
  writeFile("Korvane.ini", "default.skin\n1\n255 255 0\nkvn-mission\n");
  writeBlackMenuPicture();
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    const std::string folder = std::string("kvn-mission-extra/") + name;
    writeFile(folder + ".mod", std::string("Mod ") + name + "\n" + folder + "\nabout " + name + "\n");
    writeFile(folder + "/LevelList.txt", std::string("1\nlevel-") + name + "\n");
  }
  start();
  const bool font = engine.device->hasFont();
  auto marks = [&] {  // ink of "^" on the first row, of "v" on the last
    return std::pair<bool, bool>(inkIn(460, 473, 777, 790) > 0, inkIn(535, 548, 777, 790) > 0);
  };
  keys({VK_UP_KEY, VK_UP_KEY, VK_UP_KEY});  // EXIT, CREDITS, GAME MOD
  for (int i = 0; i < 3; ++i) frame();
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gMenu.menuState, MENU_MOD);
  if (font) {
    EXPECT_EQ(marks(), std::make_pair(false, true));
  }
  for (int i = 0; i < 7; ++i) {
    keys({VK_DOWN_KEY});
    frame();
  }
  frame();
  EXPECT_EQ(gMenu.listChoice, 7);
  EXPECT_EQ(gMenu.listTop, 2);  // scrolled one entry at a time
  if (font) {
    EXPECT_EQ(marks(), std::make_pair(true, true));
  }
  EXPECT_EQ(inkOutsideTheMenuWindow(), 0);
  keys({VK_ENTER});
  frame();
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission-extra/h");
  EXPECT_STREQ(engine.levelNames[0], "level-h");
  EXPECT_TRUE(contains(log(), "\nUEngine :: Loading mod [Mod h] with [1] levels."));

  // Up from the first entry wraps to the default campaign after the mods.
  keys({VK_ENTER, VK_UP_KEY});
  frame();
  frame();
  EXPECT_EQ(gMenu.listChoice, 8);
  EXPECT_EQ(gMenu.listTop, 3);
  if (font) {
    EXPECT_EQ(marks(), std::make_pair(true, false));
  }
  keys({VK_ENTER});
  frame();
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_EQ(engine.levelCount, 3);
}

// A skin with an icon colour draws the activity icon in its shades, as its
// text colour colours the text; a skin without one keeps the green pictures.
TEST_F(MainMenu, ASkinColoursTheActivityIcon) {
  writeCampaign({"one"});
  copyFile(std::string(KORVANE_GAME_DIR "/") + kIconIdle, kIconIdle);
  writeFile("Korvane.ini", "amber.skin\n1\n10 20 30\nkvn-mission\n");
  writeFile("kvn-skin/amber.skin/iconcolour.txt", "255 190 80\n");
  makeFolder("kvn-skin/plain.skin");
  start();
  startNewGame();
  play();
  frame();
  // Pixels of the 64x64 icon at (300, 50) whose green outweighs their red,
  // and the brightest red among them.
  auto icon = [this](int& greenish, int& reddest) {
    greenish = reddest = 0;
    for (int y = 50; y < 114; ++y)
      for (int x = 300; x < 364; ++x) {
        const uint32_t p = engine.device->pixel(x, y);
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff;
        greenish += g > r ? 1 : 0;
        reddest = r > reddest ? r : reddest;
      }
  };
  int greenish = 0, reddest = 0;
  icon(greenish, reddest);
  EXPECT_EQ(greenish, 0);
  EXPECT_GT(reddest, 200);

  copyText(gSettings.skinName, "plain.skin");
  engine.applyTextColour();
  engine.levelManager->setActivityIcon(kIconIdle);
  frame();
  icon(greenish, reddest);
  EXPECT_GT(greenish, 64 * 64 / 2);
}

TEST_F(MainMenu, SkinAndModAreRememberedAndTheDefaultCampaignIsOffered) {
  writeCampaign({"one", "two", "three"});
  writeFile("Korvane.ini", "default.skin\n7\n10 20 30\nkvn-mission\n");
  makeFolder("kvn-skin/a.skin");
  writeFile("kvn-skin/b.skin/textcolour.txt", "200 100 50\n");
  writeFile("kvn-mission-extra/heist.mod", "Heist\nkvn-mission-extra/heist\nA heist\n");
  writeFile("kvn-mission-extra/heist/LevelList.txt", "1\nvault\n");
  writeLevel("kvn-mission-extra/heist", "vault");
  start();
  EXPECT_EQ(engine.device->textColour(), 0x0A141Eu);  // the file's colour

  // CONSOLE SKIN, b.skin: its own text colour, and the choice is written.
  keys({VK_DOWN_KEY, VK_DOWN_KEY});
  frame();
  frame();
  keys({VK_ENTER, VK_DOWN_KEY});
  frame();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(engine.device->textColour(), 0xC86432u);
  EXPECT_EQ(readFile("Korvane.ini"), "b.skin\n7\n10 20 30\nkvn-mission\n");
  EXPECT_FALSE(exists("Korvane.ini.tmp"));

  // GAME MOD: the mod, then the default campaign listed after it (the
  // list opens on the skin list's highlight, the second line).
  for (int key : {VK_DOWN_KEY, VK_ENTER, VK_UP_KEY, VK_ENTER}) {
    keys({key});
    frame();
  }
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission-extra/heist");
  EXPECT_EQ(readFile("Korvane.ini"), "b.skin\n7\n10 20 30\nkvn-mission-extra/heist\n");
  for (int key : {VK_ENTER, VK_DOWN_KEY, VK_ENTER}) {
    keys({key});
    frame();
  }
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_EQ(engine.levelCount, 3);
  EXPECT_EQ(readFile("Korvane.ini"), "b.skin\n7\n10 20 30\nkvn-mission\n");

  // A skin without a colour of its own uses the file's again.
  for (int key : {VK_UP_KEY, VK_ENTER, VK_ENTER}) {
    keys({key});
    frame();
  }
  EXPECT_STREQ(gSettings.skinName, "a.skin");
  EXPECT_EQ(engine.device->textColour(), 0x0A141Eu);

  // The next start begins with them.
  engine.releaseAll();
  resetSettings();
  start();
  EXPECT_STREQ(gSettings.skinName, "a.skin");
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
}

// A player who plays slot 1 in a mod keeps the campaign's slot 1.
TEST_F(MainMenu, AModKeepsItsOwnFiveProfiles) {
  writeCampaign({"one", "two", "three", "four", "five"});
  const std::string campaignPlayer = "1\nneo\n3\n2\n1500\n800\n2\n1\n1\n0\n1\n0\n";
  writeFile("kvn-profiles/profile1.pro", campaignPlayer);
  writeFile("kvn-mission-extra/heist.mod", "Heist\nkvn-mission-extra/heist\nRob it\n");
  writeFile("kvn-mission-extra/heist/LevelList.txt", "2\nvault\nsafe\n");
  writeLevel("kvn-mission-extra/heist", "vault");
  writeLevel("kvn-mission-extra/heist", "safe");
  auto firstSlot = [this] {
    MenuLines lines;
    const char* names[UEngine::kMaxLevels] = {};
    for (int i = 0; i < UEngine::kMaxLevels; ++i) names[i] = engine.levelNames[i];
    buildSlotList(lines, engine.levelCount, names);
    return std::string(lines.entries[0]);
  };
  start();
  EXPECT_EQ(firstSlot(), "neo/[l:3]");
  keys({VK_UP_KEY, VK_UP_KEY, VK_UP_KEY});  // EXIT, CREDITS, GAME MOD
  for (int i = 0; i < 3; ++i) frame();
  keys({VK_ENTER, VK_ENTER});  // Heist
  frame();
  ASSERT_STREQ(gSettings.missionFolder, "kvn-mission-extra/heist");
  EXPECT_EQ(firstSlot(), "New/ID");

  // A new player in the mod's slot 1 wins the mod's first level.
  keys({VK_UP_KEY, VK_UP_KEY, VK_UP_KEY});  // back to CONNECT
  for (int i = 0; i < 3; ++i) frame();
  keys({VK_ENTER, VK_ENTER});
  type("ZED");
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Intro);
  readScreen();
  keys({VK_ENTER});
  frame();
  frame();  // the empty level's goals hold
  frame(20001);
  ASSERT_EQ(gScreen, Screen::Accomplished);
  readScreen();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(readFile("kvn-profiles/+kvn-mission-extra+heist/profile1.pro").substr(0, 8), "1\nzed\n1\n");
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), campaignPlayer);
  EXPECT_EQ(firstSlot(), "zed/[l:1]");

  // Back in the campaign, slot 1 is the campaign's player where he was.
  readScreen();
  keys({VK_ENTER});  // past the intro of the mod's second level
  frame();
  keys({VK_ESCAPE});
  frame();
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Menu);
  keys({VK_UP_KEY, VK_UP_KEY, VK_UP_KEY});
  for (int i = 0; i < 3; ++i) frame();
  keys({VK_ENTER, VK_DOWN_KEY});
  frame();
  frame();
  keys({VK_ENTER});  // the campaign the game came with
  frame();
  ASSERT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_EQ(firstSlot(), "neo/[l:3]");
}

// Mods whose folders end alike keep their own players, and a mod whose
// folder ends like a profile file leaves the campaign's slot 1 alone.
TEST_F(MainMenu, EveryCampaignHasAProfileFolderOfItsOwn) {
  writeCampaign({"one"});
  const char* folders[] = {"a/camp", "b/camp", "mods/profile1.pro"};
  for (int i = 0; i < 3; ++i) {
    const std::string file = std::string("kvn-mission-extra/") + char('a' + i) + ".mod";
    writeFile(file, std::string("Mod ") + char('a' + i) + "\n" + folders[i] + "\nabout\n");
    writeFile(std::string(folders[i]) + "/LevelList.txt", "1\nvault\n");
    writeLevel(folders[i], "vault");
  }
  start();
  auto press = [&](int key, int times) {
    for (int i = 0; i < times; ++i) {
      keys({key});
      frame();
    }
  };
  auto chooseMod = [&](int index) {  // from CONNECT on the main list, and back to it
    press(VK_UP_KEY, 3);
    press(VK_ENTER, 1);
    press(VK_DOWN_KEY, index);
    press(VK_ENTER, 1);
    press(VK_UP_KEY, 3);
  };
  auto firstSlot = [this] {
    MenuLines lines;
    buildSlotList(lines, engine.levelCount, nullptr);
    return std::string(lines.entries[0]);
  };
  auto newPlayerThenMenu = [&] {
    startNewGame();  // "neo", saved at once
    readScreen();
    press(VK_ENTER, 1);   // past the intro
    press(VK_ESCAPE, 1);  // the exit prompt
    press(VK_ENTER, 1);
    ASSERT_EQ(gScreen, Screen::Menu);
  };
  chooseMod(0);
  ASSERT_STREQ(gSettings.missionFolder, "a/camp");
  newPlayerThenMenu();
  EXPECT_EQ(firstSlot(), "neo/[l:0]");
  chooseMod(1);
  ASSERT_STREQ(gSettings.missionFolder, "b/camp");
  EXPECT_EQ(firstSlot(), "New/ID");  // a/camp's player is not b/camp's
  chooseMod(2);
  ASSERT_STREQ(gSettings.missionFolder, "mods/profile1.pro");
  newPlayerThenMenu();
  chooseMod(3);  // the default campaign
  ASSERT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_EQ(firstSlot(), "New/ID");
  startNewGame();
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro").substr(0, 6), "1\nneo\n");
  EXPECT_EQ(gMenu.saveProblem[0], '\0');
}

TEST_F(MainMenu, AModWithoutAFolderLineIsNotLoaded) {
  writeCampaign({"one", "two", "three"});
  writeFile("kvn-mission-extra/broken.mod", "Broken\n");
  start();
  keys({VK_UP_KEY, VK_UP_KEY, VK_UP_KEY});  // EXIT, CREDITS, GAME MOD
  for (int i = 0; i < 3; ++i) frame();
  int tried = 0;
  for (const char* text : {"Broken\n", "Broken\n\nno folder here\n", "Broken\n   \nblank\n"}) {
    writeFile("kvn-mission-extra/broken.mod", text);
    keys({VK_ENTER, VK_ENTER});
    frame();
    ++tried;
    EXPECT_STREQ(gSettings.missionFolder, "kvn-mission") << text;
    EXPECT_EQ(engine.levelCount, 3) << text;
    EXPECT_STREQ(engine.levelNames[0], "one") << text;
    EXPECT_EQ(gMenu.menuState, MENU_MAIN) << text;
    EXPECT_EQ(countOf(log(), "\nUEngine :: mod [Broken] names no mission folder, not loaded."), tried)
        << text;
  }
  EXPECT_FALSE(contains(log(), "Loading mod"));
}

namespace {

// Pixels in the text colour where the login name and its cursor are drawn.
int litPixelsAtTheName() {
  int lit = 0;
  for (int y = 296; y < 312; ++y) {
    for (int x = 318; x < 340; ++x) lit += headless::lastFramePixel(x, y) != 0 ? 1 : 0;
  }
  return lit;
}

}  // namespace

TEST_F(MainMenu, LoginScreenTakesTheNameFrameByFrameWithABlinkingCursor) {
  writeCampaign({"one"});
  writeFile("Korvane.ini", "default.skin\n1\n255 255 255\nkvn-mission\n");
  start();
  // The login's first frame is drawn in an odd second (without a login
  // picture nothing covers the cursor of an earlier frame).
  advanceClock(static_cast<uint32_t>((3000 - getTimeMs() % 2000) % 2000));
  keys({VK_ENTER, VK_ENTER});
  frame(0);
  ASSERT_EQ(gScreen, Screen::Login);
  const int oddSecond = litPixelsAtTheName();
  frame(1000);
  const int evenSecond = litPixelsAtTheName();
  EXPECT_EQ(oddSecond, 0);   // no "|" in an odd second
  EXPECT_GT(evenSecond, 0);  // and shown a second later
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Login);  // an empty name is not taken
  keys({'A', VK_ENTER});
  frame();
  EXPECT_STREQ(gSettings.playerName, "a");
  EXPECT_EQ(gScreen, Screen::Intro);
}
