/*
 * Checks how the shell reads mod files and skin colours and how it fills one window of menu lines
 * from the folders on disk. Each test writes its own files under relative paths, calls a reader or
 * lister, and compares the result with the text just written. The listers return the full number
 * of entries, while lines.count tells how many of them fit the window that starts at the optional
 * first index. The readers return 1 or 0, and a file that is there but empty still counts as read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/ModsAndSkins.h"

using ModsAndSkins = ShellFolder;

// Covers both line-break styles, a last line without one, and cutting: the 28 characters of
// "Operation Nightfall Extended" keep 15, and the help line keeps 19.
TEST_F(ModsAndSkins, ModFileLinesLoseOnlyTheirLineBreak) {
  struct Case {
    const char* text;
    const char* entry;
    const char* folder;
    const char* help;
  } cases[] = {
      {"Heist\nkvn-mission-extra/heist\nRob the bank\n", "Heist", "kvn-mission-extra/heist",
       "Rob the bank"},
      {"Heist\r\nkvn-mission-extra/heist\r\nRob the bank\r\n", "Heist",
       "kvn-mission-extra/heist", "Rob the bank"},
      // No line break at the end: the folder name stays whole.
      {"Heist\nkvn-mission-extra/heist", "Heist", "kvn-mission-extra/heist", ""},
      {"Operation Nightfall Extended\nx\nA very long description line\n", "Operation Night",
       "x", "A very long descrip"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    writeFile("kvn-mission-extra/a.mod", c.text);
    ModInfo mod;
    ASSERT_EQ(readModFile("kvn-mission-extra/a.mod", mod), 1);
    EXPECT_STREQ(mod.entry, c.entry) << c.text;
    EXPECT_STREQ(mod.missionFolder, c.folder) << c.text;
    EXPECT_STREQ(mod.help, c.help) << c.text;
  }
  // An over-long line is cut and does not spill into the next field.
  writeFile("kvn-mission-extra/a.mod", std::string(400, 'n') + "\nfolder\nhelp\n");
  // The rest of the 400 characters has to be skipped up to the line break, otherwise the leftover
  // would be read as the folder name.
  ModInfo mod;
  ASSERT_EQ(readModFile("kvn-mission-extra/a.mod", mod), 1);
  EXPECT_STREQ(mod.missionFolder, "folder");
  EXPECT_STREQ(mod.help, "help");
  // A missing file gives 0, unlike the empty file in the cases above, which gives 1 with empty
  // fields.
  EXPECT_EQ(readModFile("kvn-mission-extra/none.mod", mod), 0);
}

TEST_F(ModsAndSkins, EveryModSortedByNameThenTheDefaultCampaign) {
  // Created out of order, so that creation order cannot pass for sorting.
  for (const char* name : {"g", "c", "a", "f", "b", "e", "d"}) {
    writeFile(std::string("kvn-mission-extra/") + name + ".mod",
              std::string("Mod ") + name + "\nkvn-mission-extra/" + name + "\nabout " + name + "\n");
  }
  writeFile("kvn-mission-extra/readme.txt", "not a mod");
  ModInfo mods[MenuLines::kCapacity];
  MenuLines lines;
  // Seven mods and the default campaign; the lines hold one window of them.
  ASSERT_EQ(listMods(mods, lines), 8);
  ASSERT_EQ(lines.count, MenuLines::kCapacity);
  EXPECT_STREQ(lines.entries[0], "Mod a");
  EXPECT_STREQ(lines.help[0], "about a");
  EXPECT_STREQ(lines.entries[4], "Mod e");
  // mods and lines run in parallel: row 4 of the menu is described by mods[4].
  EXPECT_STREQ(mods[4].missionFolder, "kvn-mission-extra/e");
  // Starting at entry 5 of 8 leaves 3 rows. Both arrays are filled from 0 again, so "Mod g",
  // seventh in the full list, is now at index 1.
  ASSERT_EQ(listMods(mods, lines, 5), 8);  // scrolled to the end
  ASSERT_EQ(lines.count, 3);
  EXPECT_STREQ(lines.entries[0], "Mod f");
  EXPECT_STREQ(lines.entries[1], "Mod g");
  EXPECT_STREQ(mods[1].missionFolder, "kvn-mission-extra/g");
  EXPECT_STREQ(lines.entries[2], "Korvane");
  EXPECT_STREQ(lines.help[2], "The main campaign");
  EXPECT_STREQ(mods[2].missionFolder, "kvn-mission");

  // Without mods the way back to the default campaign is still offered.
  std::filesystem::remove_all("kvn-mission-extra");
  EXPECT_EQ(listMods(mods, lines), 1);
  EXPECT_STREQ(lines.entries[0], "Korvane");
}

TEST_F(ModsAndSkins, ASkinMayCarryItsOwnTextColour) {
  struct Case {
    const char* file;  // null: no file
    int result;
    int red, green, blue;
  } cases[] = {
      {"255 176 64\n", 1, 255, 176, 64},
      {nullptr, 0, 1, 2, 3},          // none: the colour stays
      {"255 176\n", 0, 1, 2, 3},      // short
      {"300 0 0\n", 0, 1, 2, 3},      // out of range
      {"amber\n", 0, 1, 2, 3},        // garbled
  };
  for (const Case& c : cases) {
    // Clears the previous case's file, which the case without a file would otherwise find.
    std::filesystem::remove_all("kvn-skin");
    std::filesystem::create_directories("kvn-skin/amber.skin");
    if (c.file != nullptr) writeFile("kvn-skin/amber.skin/textcolour.txt", c.file);
    // Start values that no case's file contains, so a rejected line that had already stored some
    // of its numbers would show up here.
    int rgb[3] = {1, 2, 3};
    EXPECT_EQ(readSkinTextColour("amber.skin", rgb), c.result) << (c.file ? c.file : "no file");
    EXPECT_EQ(rgb[0], c.red);
    EXPECT_EQ(rgb[1], c.green);
    EXPECT_EQ(rgb[2], c.blue);
  }
}

TEST_F(ModsAndSkins, SkinsAreTheSkinFoldersSortedByName) {
  for (const char* name : {"c.skin", "a.skin", "b.skin", "e.skin", "d.skin", "g.skin", "f.skin"}) {
    std::filesystem::create_directories(std::string("kvn-skin/") + name);
  }
  writeFile("kvn-skin/notes.txt", "x");
  // Names "Korvane.ini" would read back as something else are not offered
  // (Windows takes no tab in a name).
  std::vector<std::string> unreadable = {"my skin.skin", std::string(123, 'x') + ".skin"};
#if !defined(_WIN32)
  unreadable.push_back("tab\tskin.skin");
#endif
  // The long name is 123 + 5 = 128 characters, one more than the longest name still offered.
  for (const std::string& name : unreadable) std::filesystem::create_directories("kvn-skin/" + name);
  std::filesystem::create_directories("kvn-skin/" + std::string(122, 'y') + ".skin");  // 127: fits
  MenuLines lines;
  // Seven one-letter skins and the 127-character one; notes.txt and the unreadable names are not
  // counted.
  ASSERT_EQ(listSkins(lines), 8);
  ASSERT_EQ(lines.count, MenuLines::kCapacity);
  EXPECT_STREQ(lines.entries[0], "a.skin");
  EXPECT_STREQ(lines.help[1], "b.skin");
  EXPECT_STREQ(lines.entries[2], "c.skin");
  // From entry 6 of 8 only the last two remain, g.skin and the long name, which must come through
  // uncut.
  ASSERT_EQ(listSkins(lines, 6), 8);
  ASSERT_EQ(lines.count, 2);
  EXPECT_STREQ(lines.entries[0], "g.skin");
  EXPECT_EQ(std::string(lines.entries[1]), std::string(122, 'y') + ".skin");

  std::filesystem::remove_all("kvn-skin");
  // Unlike the mod list, the skin list has no built-in entry to fall back on, so it can be empty.
  EXPECT_EQ(listSkins(lines), 0);
}
