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

class GameFolderPlacesTest : public GameFolderTest {
 protected:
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

TEST_F(GameFolderPlacesTest, FillingCopiesTheDataAndNeverReplacesThePlayersFiles) {
  writeFile("data/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("data/kvn-graphics/img-menu.bmp", "picture");
  writeFile("data/Korvane.ini", "default.skin\n1\n120 230 150\nkvn-mission\n");
  writeFile("data/KorvaneSound.ini", "1\n1\n");
  writeFile("data/kvn-profiles/stray.dat", "never copied");
  writeFile("data/Korvane.log", "never copied");
  const std::string data = path("data"), user = path("home/.local/share/korvane");
  char why[512] = "";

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
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-mission/LevelList.txt"), "1\nl01\n");
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-mission/l02/level.ini"), "new");
  EXPECT_EQ(readFile("home/.local/share/korvane/kvn-skin/mine.skin/palette.txt"), "own skin");
}

TEST_F(GameFolderPlacesTest, AUserFolderThatCannotBeMadeIsReported) {
  writeFile("data/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("blocked", "a file where the folder should be");
  char why[512] = "";
  EXPECT_EQ(platform::fillUserGameFolder(path("data").c_str(), path("blocked/korvane").c_str(), why, sizeof why), 0);
  EXPECT_TRUE(contains(why, "cannot make the game folder")) << why;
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
}
