/*
 * Checks the functions that build paths for level, host, skin and mission files, and the test for
 * an existing file. The builders join the current settings and level folder with a name at the
 * time of the call, and each returns a pointer into a buffer of its own. A result therefore lasts
 * until the next call of the same builder, while other builders leave it alone. The level folder
 * must be set before a level or host path is asked for.
 */
#include <cstring>
#include <string>

#include "engine/Settings.h"
#include "support/GameFolderTest.h"
#include "world/DataPaths.h"

class DataPathsTest : public GameFolderTest {};

TEST_F(DataPathsTest, BuildersJoinTheCurrentFolders) {
  setLevelFolder("level01");
  EXPECT_STREQ(levelPath("targetlist.txt"), "kvn-mission/level01/targetlist.txt");
  EXPECT_STREQ(hostFilePath("bank", "msg_hacked.pm"), "kvn-mission/level01/bank/msg_hacked.pm");
  EXPECT_STREQ(skinPath("skin_exit.bmp"), "kvn-skin/default.skin/skin_exit.bmp");
  EXPECT_STREQ(missionPath("LevelList.txt"), "kvn-mission/LevelList.txt");

  // The level folder is not set again: the next calls must pick up the new settings by themselves
  // and keep level01.
  std::strcpy(gSettings.missionFolder, "mod-campaign");
  std::strcpy(gSettings.skinName, "green.skin");
  EXPECT_STREQ(levelPath("x"), "mod-campaign/level01/x");
  EXPECT_STREQ(skinPath("y.bmp"), "kvn-skin/green.skin/y.bmp");
  EXPECT_STREQ(missionPath("LevelList.txt"), "mod-campaign/LevelList.txt");
}

// The second levelPath() overwrites the first, so both pointers are equal and read b.txt. A caller
// that needs two level paths at once must copy one.
TEST_F(DataPathsTest, EachBuilderReusesItsOwnBufferOnly) {
  setLevelFolder("level01");
  const char* first = levelPath("a.txt");
  const char* mission = missionPath("m.txt");
  const char* second = levelPath("b.txt");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "kvn-mission/level01/b.txt");
  EXPECT_STREQ(mission, "kvn-mission/m.txt");
  // One builder's result can be another's argument.
  EXPECT_STREQ(hostFilePath("bank", levelPath("f")), "kvn-mission/level01/bank/kvn-mission/level01/f");
}

// The name is cut, not refused, and the file name still follows it whole.
TEST_F(DataPathsTest, LevelFolderKeeps127Characters) {
  const std::string longName(300, 'L');
  setLevelFolder(longName.c_str());
  EXPECT_EQ(std::strlen(gDataPaths.levelFolder), 127u);
  EXPECT_EQ(std::string(levelPath("f")), "kvn-mission/" + std::string(127, 'L') + "/f");
}

// An empty file exists, but a folder does not, although it can be found under its path. An empty
// or null path is answered with false.
TEST_F(DataPathsTest, FileExistsOnlyForReadableFiles) {
  writeFile("kvn-mission/level01/bank/msg_hacked.pm", "hello");
  writeFile("kvn-mission/level01/empty.txt", "");
  EXPECT_TRUE(fileExists("kvn-mission/level01/bank/msg_hacked.pm"));
  EXPECT_TRUE(fileExists("kvn-mission/level01/empty.txt"));
  EXPECT_FALSE(fileExists("kvn-mission/level01/bank"));  // a folder
  EXPECT_FALSE(fileExists("kvn-mission/level01/bank/msg_trashed.pm"));
  EXPECT_FALSE(fileExists(""));
  EXPECT_FALSE(fileExists(nullptr));
}
