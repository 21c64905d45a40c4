// The installed game's folders: the data found beside the program, the
// player's folder and how it is filled from the data at every start.
#include <filesystem>
#include <string>

#include "engine/entryWindows.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/GameFolderTest.h"
#include "support/LinuxOnly.h"

namespace fs = std::filesystem;

// Gives full paths for the platform calls under test, while writeFile, readFile and exists take
// names relative to the same folder.
class GameFolderPlacesTest : public GameFolderTest {
 protected:
  // Returns a temporary string: its c_str() lasts for one call only, so a test that needs it
  // longer keeps the string itself, as data and user do below.
  std::string path(const std::string& relative) const { return (fs::path(folder()) / relative).string(); }
};

TEST_F(GameFolderPlacesTest, InstalledDataIsShareKorvaneBesideTheProgramsFolder) {
  KORVANE_SKIP_ON_WINDOWS("the Linux install's layout");
  writeFile("usr/bin/korvane", "");
  writeFile("usr/share/korvane/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("game/korvane", "");  // a game folder of its own: played as it lies
  writeFile("game/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("game/../share/korvane/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("bare/bin/korvane", "");  // no data anywhere

  char out[4096];
  ASSERT_EQ(platform::installedDataFolder(path("usr/bin/korvane").c_str(), out, sizeof out), 1);
  EXPECT_EQ(fs::path(out), fs::canonical(path("usr/share/korvane")));
  EXPECT_EQ(platform::installedDataFolder(path("game/korvane").c_str(), out, sizeof out), 0);
  EXPECT_EQ(platform::installedDataFolder(path("bare/bin/korvane").c_str(), out, sizeof out), 0);
  EXPECT_EQ(platform::installedDataFolder(path("usr/bin/missing").c_str(), out, sizeof out), 0);
  // A path that does not fit is refused rather than cut.
  char tiny[8];
  EXPECT_EQ(platform::installedDataFolder(path("usr/bin/korvane").c_str(), tiny, sizeof tiny), 0);
}

TEST_F(GameFolderPlacesTest, UserFolderFollowsXdgDataHomeThenHome) {
  KORVANE_SKIP_ON_WINDOWS("the Linux install's layout");
  struct Case {
    const char* xdg;
    const char* home;
    int result;
    const char* folder;
  } cases[] = {
      {"/data", "/home/ann", 1, "/data/korvane"},
      {nullptr, "/home/ann", 1, "/home/ann/.local/share/korvane"},
      {"", "/home/ann", 1, "/home/ann/.local/share/korvane"},
      {"relative/data", "/home/ann", 1, "/home/ann/.local/share/korvane"},  // ignored, as the rule says
      {nullptr, nullptr, 0, ""},
      {nullptr, "home", 0, ""},
  };
  for (const Case& c : cases) {
    char out[256] = "";
    EXPECT_EQ(platform::userGameFolder(c.xdg, c.home, out, sizeof out), c.result) << c.folder;
    if (c.result) {
      EXPECT_STREQ(out, c.folder);
    }
  }
}

// Fills twice: first into a folder that does not exist yet, then over one the player has used. The
// second fill overwrites game data but keeps settings, profiles and the log, and files that have
// no counterpart in the data stay.
TEST_F(GameFolderPlacesTest, FillingCopiesTheDataAndNeverReplacesThePlayersFiles) {
  writeFile("data/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("data/kvn-graphics/img-menu.bmp", "picture");
  writeFile("data/Korvane.ini", "default.skin\n1\n120 230 150\nkvn-mission\n");
  writeFile("data/KorvaneSound.ini", "1\n1\n");
  // This folder and the log below lie in the data on purpose: they must be left out even on the
  // first fill, when there is nothing of the player's to overwrite.
  writeFile("data/kvn-profiles/stray.dat", "never copied");
  writeFile("data/Korvane.log", "never copied");
  const std::string data = path("data"), user = path("home/.local/share/korvane");
  char why[512] = "";

  // The parents home/.local/share are missing as well, so the fill has to make the whole chain of
  // folders.
  ASSERT_EQ(platform::fillUserGameFolder(data.c_str(), user.c_str(), why, sizeof why), 1) << why;
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-mission/LevelList.txt"), "1\nl01\n");
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-graphics/img-menu.bmp"), "picture");
  EXPECT_EQ(readFile("home/.local/share/korvane/KorvaneSound.ini"), "1\n1\n");
  EXPECT_FALSE(exists("home/.local/share/korvane/kvn-profiles"));
  EXPECT_FALSE(exists("home/.local/share/korvane/Korvane.log"));

  // The player plays: settings, a profile and the log are theirs; a data
  // file changed by hand (or by an older install) differs from the data.
  writeFile("home/.local/share/korvane/Korvane.ini", "amber.skin\n1\n1 2 3\nkvn-mission\n");
  writeFile("home/.local/share/korvane/KorvaneSound.ini", "0\n0\n");
  writeFile("home/.local/share/korvane/kvn-profiles/ann.dat", "profile");
  writeFile("home/.local/share/korvane/Korvane.log", "log");
  writeFile("home/.local/share/korvane/kvn-mission/LevelList.txt", "9\nbroken\n");
  writeFile("home/.local/share/korvane/kvn-skin/mine.skin/palette.txt", "own skin");
  // A new install brings a new level.
  writeFile("data/kvn-mission/l02/level.ini", "new");

  ASSERT_EQ(platform::fillUserGameFolder(data.c_str(), user.c_str(), why, sizeof why), 1) << why;
  EXPECT_EQ(readFile("home/.local/share/korvane/Korvane.ini"), "amber.skin\n1\n1 2 3\nkvn-mission\n");
  EXPECT_EQ(readFile("home/.local/share/korvane/KorvaneSound.ini"), "0\n0\n");
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-profiles/ann.dat"), "profile");
  EXPECT_EQ(readFile("home/.local/share/korvane/Korvane.log"), "log");
  // The hand-made "9\nbroken\n" is gone: a level list is game data and follows the installed copy.
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-mission/LevelList.txt"), "1\nl01\n");
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-mission/l02/level.ini"), "new");
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-skin/mine.skin/palette.txt"), "own skin");
}

TEST_F(GameFolderPlacesTest, AUserFolderThatCannotBeMadeIsReported) {
  writeFile("data/kvn-mission/LevelList.txt", "1\nl01\n");
  // A plain file cannot have a folder below it, so making blocked/korvane fails whatever rights
  // the test runs with.
  writeFile("blocked", "a file where the folder should be");
  char why[512] = "";
  EXPECT_EQ(platform::fillUserGameFolder(path("data").c_str(), path("blocked/korvane").c_str(), why, sizeof why), 0);
  EXPECT_TRUE(contains(why, "cannot make the game folder")) << why;
}

// Links planted in the player's folder: a data file's temporary name or
// the file itself linked out of the folder is replaced, never written
// through, and a linked data folder is not descended into.
TEST_F(GameFolderPlacesTest, TheRefreshNeverWritesThroughALink) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  writeFile("data/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("data/kvn-mission/l01/level.ini", "500");
  writeFile("data/kvn-resources/help.txt", "help");
  writeFile("outside/victim.txt", "victim");
  makeFolder("outside/resources");
  const std::string user = "home/.local/share/korvane";
  makeFolder(user + "/kvn-mission/l01");
  for (const char* temporary : {".tmp", ".part"}) {
    const std::string planted = path(user + "/kvn-mission/LevelList.txt" + temporary);
    ASSERT_EQ(symlink(path("outside/victim.txt").c_str(), planted.c_str()), 0);
  }
  ASSERT_EQ(symlink(path("outside/victim.txt").c_str(), path(user + "/kvn-mission/l01/level.ini").c_str()), 0);
  ASSERT_EQ(symlink(path("outside/resources").c_str(), path(user + "/kvn-resources").c_str()), 0);
  char why[512] = "";
  ASSERT_EQ(platform::fillUserGameFolder(path("data").c_str(), path(user).c_str(), why, sizeof why), 1) << why;
  EXPECT_EQ(readFile("outside/victim.txt"), "victim");
  EXPECT_EQ(readFile(user + "/kvn-mission/LevelList.txt"), "1\nl01\n");
  EXPECT_FALSE(fs::is_symlink(path(user + "/kvn-mission/LevelList.txt")));
  EXPECT_EQ(readFile(user + "/kvn-mission/l01/level.ini"), "500");
  EXPECT_FALSE(fs::is_symlink(path(user + "/kvn-mission/l01/level.ini")));
  EXPECT_FALSE(exists("outside/resources/help.txt"));
}

// What stops the fill is named with the system's reason.
TEST_F(GameFolderPlacesTest, AFailedCopySaysWhatAndWhy) {
  writeFile("data/kvn-mission/LevelList.txt", "1\nl01\n");
  const std::string user = "home/.local/share/korvane";
  writeFile(user + "/kvn-mission/LevelList.txt/inside", "a folder where the file belongs");
  char why[512] = "";
  EXPECT_EQ(platform::fillUserGameFolder(path("data").c_str(), path(user).c_str(), why, sizeof why), 0);
  // The names as the system joins them (a backslash on Windows).
  const std::string expected = "cannot copy " + (fs::path(path("data")) / "kvn-mission" / "LevelList.txt").string() +
                               " to " + (fs::path(path(user)) / "kvn-mission" / "LevelList.txt").string() +
                               ": Is a directory";
  EXPECT_EQ(std::string(why), expected);

  writeFile("blocked", "a file where the folder should be");
  EXPECT_EQ(platform::fillUserGameFolder(path("data").c_str(), path("blocked/korvane").c_str(), why, sizeof why), 0);
  EXPECT_EQ(std::string(why), "cannot make the game folder " + path("blocked/korvane") + ": Not a directory");
}

TEST_F(GameFolderPlacesTest, TheWindowChoiceIsRememberedForTheNextStart) {
  EXPECT_EQ(readWindowSetting(), 0);  // no file: the full screen
  windowProcedure(platform::MSG_DISPLAYMODE, 1, 0);
  EXPECT_EQ(readWindowSetting(), 1);
  EXPECT_EQ(readFile(platform::kWindowSettingsFile).substr(0, 2), "1\n");

  EXPECT_EQ(createGameWindow(1, readWindowSetting()), 1);
  EXPECT_EQ(platform::isWindowed(), 1);

  windowProcedure(platform::MSG_DISPLAYMODE, 0, 0);
  EXPECT_EQ(readWindowSetting(), 0);
  writeFile(platform::kWindowSettingsFile, "garbage");
  EXPECT_EQ(readWindowSetting(), 0);
  EXPECT_EQ(readFillSetting(), 0);

  // The fill setting is the second number; Alt+Enter keeps it, and a file
  // written before it existed reads as whole-number scaling.
  ASSERT_EQ(writeWindowSettings(0, 1), 1);
  EXPECT_EQ(readFile(platform::kWindowSettingsFile).substr(0, 4), "0\n1\n");
  windowProcedure(platform::MSG_DISPLAYMODE, 1, 0);
  EXPECT_EQ(readWindowSetting(), 1);
  EXPECT_EQ(readFillSetting(), 1);
  writeFile(platform::kWindowSettingsFile, "1\n\n; 1 : in a window / 0 : full screen (Alt+Enter switches)\n");
  EXPECT_EQ(readWindowSetting(), 1);
  EXPECT_EQ(readFillSetting(), 0);
}
