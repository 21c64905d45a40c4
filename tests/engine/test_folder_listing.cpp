/*
 * Checks platform::listFolder against a small folder tree that SetUp builds before each test:
 * which names a pattern picks, their order, the fields of an entry and the limit set by the
 * caller. names() turns a listing into a vector so that whole results can be compared at once; the
 * other tests read the entry array by index and so depend on the sorted order.
 */
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/GameFolderTest.h"

class FolderListingTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    // The five characters are the size the entry test expects.
    writeFile("lvl/files/readme.txt", "12345");
    writeFile("lvl/files/b.dat", "");
    // Capital N (78) sorts before a (97), so Notes comes ahead of a.txt.bak.
    writeFile("lvl/files/Notes", "abc");
    writeFile("lvl/files/a.txt.bak", "x");
    makeFolder("lvl/files/sub");
  }
  std::vector<std::string> names(const char* pattern) {
    platform::FolderEntry entries[16];
    // The return value is the number of entries filled; 16 leaves room for the longest listing
    // here, seven names.
    const int n = platform::listFolder(pattern, entries, 16);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(entries[i].name);
    return out;
  }
};

TEST_F(FolderListingTest, PatternsMatchSortedNames) {
  using V = std::vector<std::string>;
  struct Case {
    const char* pattern;
    V expected;
  } cases[] = {
      {"lvl/files/*.*", V{".", "..", "Notes", "a.txt.bak", "b.dat", "readme.txt", "sub"}},
      {"lvl/files/*", V{".", "..", "Notes", "a.txt.bak", "b.dat", "readme.txt", "sub"}},
      {"lvl/files/*.txt", V{"readme.txt"}},
      {"lvl/files/*.t?t*", V{"a.txt.bak", "readme.txt"}},
      {"lvl/files/?.dat", V{"b.dat"}},
      {"lvl/files/notes", V{}},  // names compare exactly
      {"lvl/files/Notes", V{"Notes"}},
      {"lvl/missing/*.*", V{}},
      {"lvl/*.*", V{".", "..", "files"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(c.pattern), c.expected) << c.pattern;
}

TEST_F(FolderListingTest, EntriesCarrySizeAndFolderFlag) {
  platform::FolderEntry entries[16];
  const int n = platform::listFolder("lvl/files/*.*", entries, 16);
  // Stops here on a mismatch, because the fixed indexes below fit only seven entries.
  ASSERT_EQ(n, 7);
  EXPECT_STREQ(entries[5].name, "readme.txt");
  EXPECT_EQ(entries[5].size, 5);
  EXPECT_EQ(entries[5].isFolder, 0);
  EXPECT_STREQ(entries[6].name, "sub");
  EXPECT_EQ(entries[6].size, 0);
  EXPECT_EQ(entries[6].isFolder, 1);
  EXPECT_EQ(entries[0].isFolder, 1);  // "."
}

TEST_F(FolderListingTest, CapacityKeepsTheFirstNamesOnly) {
  platform::FolderEntry entries[3];
  ASSERT_EQ(platform::listFolder("lvl/files/*.*", entries, 3), 3);
  EXPECT_STREQ(entries[2].name, "Notes");
  EXPECT_EQ(platform::listFolder("lvl/files/*.*", entries, 0), 0);
  writeFile("top.skin", "");
  ASSERT_EQ(platform::listFolder("*.skin", entries, 3), 1);  // no folder: the working directory
  EXPECT_STREQ(entries[0].name, "top.skin");
}
