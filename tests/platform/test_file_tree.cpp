// The tools' work folders: made afresh, filled with what reads as the game
// folder's files, and taken away again without touching what they mirror.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/GameFolderTest.h"
#include "support/LinuxOnly.h"

namespace fs = std::filesystem;

namespace {

using FileTree = GameFolderTest;

TEST_F(FileTree, FreshFoldersAreNewAndNamedFromThePattern) {
  std::string first = folder() + "/.work-XXXXXX";
  // Copied before the first call, because makeFreshFolder writes the finished name over the XXXXXX
  // in the buffer it is given; both calls must start from the same pattern.
  std::string second = first;
  ASSERT_EQ(platform::makeFreshFolder(first.data()), 1);
  ASSERT_EQ(platform::makeFreshFolder(second.data()), 1);
  EXPECT_NE(first, second);
  for (const std::string& made : {first, second}) {
    EXPECT_EQ(made.find("XXXXXX"), std::string::npos) << made;
    EXPECT_TRUE(fs::is_directory(made)) << made;
    EXPECT_TRUE(fs::is_empty(made)) << made;
  }
  std::string noPattern = folder() + "/work";
  // Cleared first, so that an EINVAL left by an earlier call cannot pass for the one expected
  // here.
  errno = 0;
  EXPECT_EQ(platform::makeFreshFolder(noPattern.data()), 0);
  EXPECT_EQ(errno, EINVAL);
}

TEST_F(FileTree, AMirroredFolderReadsAsTheOriginalAndGoesWithoutIt) {
  writeFile("data/kvn-mission/LevelList.txt", "1\nl1\n");
  writeFile("data/kvn-mission/l1/level.ini", "100 1 1 1 1 0 0\n");
  writeFile("data/Korvane.ini", "settings\n");
  makeFolder("work");
  // Absolute, since a symbolic link with a relative target is resolved from the folder that holds
  // the link, here work, and not from the current directory.
  const std::string data = fs::absolute(folder() + "/data").string();
  ASSERT_EQ(platform::linkOrCopy((data + "/kvn-mission").c_str(), (folder() + "/work/kvn-mission").c_str()), 1);
  ASSERT_EQ(platform::linkOrCopy((data + "/Korvane.ini").c_str(), (folder() + "/work/Korvane.ini").c_str()), 1);
  EXPECT_EQ(readFile("work/kvn-mission/l1/level.ini"), "100 1 1 1 1 0 0\n");
  EXPECT_EQ(readFile("work/Korvane.ini"), "settings\n");
  EXPECT_EQ(platform::pathKind((folder() + "/work/kvn-mission").c_str()), platform::PATH_FOLDER);

  // The mirrored entries may be links into data, so the removal must take the entries themselves
  // and never follow them; the two reads of data below would fail if it did.
  ASSERT_EQ(platform::removeTree((folder() + "/work").c_str()), 1);
  EXPECT_FALSE(exists("work"));
  EXPECT_EQ(readFile("data/kvn-mission/l1/level.ini"), "100 1 1 1 1 0 0\n");
  EXPECT_EQ(readFile("data/Korvane.ini"), "settings\n");
  // Nothing there is no failure.
  EXPECT_EQ(platform::removeTree((folder() + "/work").c_str()), 1);
}

#if defined(_WIN32)
TEST_F(FileTree, TheProgramsAreNotMirrored) {
  writeFile("data/korvane-play.exe", "MZ");
  writeFile("data/kvn-resources/help.txt", "help\n");
  const std::string data = fs::absolute(folder() + "/data").string();
  // Here work does not exist yet: the whole data folder is mirrored under that name, and the .exe
  // at its top is left out.
  ASSERT_EQ(platform::linkOrCopy(data.c_str(), (folder() + "/work").c_str()), 1);
  EXPECT_EQ(readFile("work/kvn-resources/help.txt"), "help\n");
  EXPECT_FALSE(exists("work/korvane-play.exe"));
}
#endif

TEST_F(FileTree, ALinkInATreeGoesAloneAndIsToldApart) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  writeFile("outside/keep.txt", "kept\n");
  // The link sits one level down, so removeTree meets it while descending and not as the path it
  // was given.
  makeFolder("work/deep");
  const std::string outside = fs::absolute(folder() + "/outside").string();
  ASSERT_EQ(symlink(outside.c_str(), (folder() + "/work/deep/link").c_str()), 0);
  EXPECT_EQ(platform::isLink((folder() + "/work/deep/link").c_str()), 1);
  EXPECT_EQ(platform::isLink((folder() + "/outside").c_str()), 0);
  // A missing path answers 0, the same as a real folder, so 0 alone does not show that something
  // is there.
  EXPECT_EQ(platform::isLink((folder() + "/nothing").c_str()), 0);
  ASSERT_EQ(platform::removeTree((folder() + "/work").c_str()), 1);
  EXPECT_FALSE(exists("work"));
  EXPECT_EQ(readFile("outside/keep.txt"), "kept\n");
}

}  // namespace
