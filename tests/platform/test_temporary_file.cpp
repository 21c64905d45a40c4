// The series of temporary names a write tries beside its file, on every
// system: what stands at a name already taken, and a rename that fails.
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "support/GameFolderTest.h"

namespace {

class TemporaryFileTest : public GameFolderTest {};

TEST_F(TemporaryFileTest, ATakenNameIsPassedAndOnlyALeftoverFileIsRemoved) {
  char temporary[64];
  // A folder is left alone; the next name is tried.
  writeFile("save.pro.tmp/inside.txt", "kept");
  std::FILE* f = platform::createTemporaryFile("save.pro", temporary, sizeof temporary);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_STREQ(temporary, "save.pro.tmp1");
  EXPECT_EQ(readFile("save.pro.tmp/inside.txt"), "kept");

  // A leftover file goes, but its name is not used again in the same call:
  // the writer that left it may still rename it.
  f = platform::createTemporaryFile("save.pro", temporary, sizeof temporary);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_STREQ(temporary, "save.pro.tmp2");
  EXPECT_FALSE(exists("save.pro.tmp1"));

  // A name that does not fit is never cut to fit.
  char tiny[8];
  errno = 0;
  EXPECT_EQ(platform::createTemporaryFile("save.pro", tiny, sizeof tiny), nullptr);
  EXPECT_EQ(errno, ENAMETOOLONG);
}

TEST_F(TemporaryFileTest, AFailedRenameRemovesTheTemporaryFileAndSaysWhy) {
  writeFile("kvn-profiles/profile1.pro", "1");
  char temporary[64];
  std::FILE* f = platform::createTemporaryFile("kvn-profiles", temporary, sizeof temporary);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  errno = 0;
  EXPECT_EQ(platform::replaceWithTemporary(temporary, "kvn-profiles"), 0);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(exists(temporary));
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), "1");
}

}  // namespace
