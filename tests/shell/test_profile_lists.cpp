/*
 * Tests the two menu lists made from the five profile files: the one for picking or creating a
 * player and the one for deleting one. The menu calls a list's build function again in every
 * frame, so the functions remember what they showed between calls. Files are read and log lines
 * written when a list opens or its content changes, and an open list stays quiet otherwise. The
 * tests play frames by moving the clock 16 ms between calls, and a long gap between calls stands
 * for closing the list.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/ProfileFile.h"
#include "shell/ProfileLists.h"

namespace {
const char* const kFourLevels[] = {"lvl-one", "lvl-two", "lvl-three", "lvl-four"};
// The third line is the stored level, 2. Levels count from 0, so it names lvl-three in
// kFourLevels.
const char kNeo[] = "1\nneo\n2\n5\n1500\n800\n2\n1\n1\n0\n1\n2634\n";
}  // namespace

using ProfileLists = ShellFolder;

TEST_F(ProfileLists, SlotListShowsPlayersLevelsAndNewSlots) {
  writeFile("kvn-profiles/profile1.pro", kNeo);
  writeFile("kvn-profiles/profile2.pro", "0");
  // readProfile reports such a file as used, yet this list offers the slot as new.
  writeFile("kvn-profiles/profile3.pro", "2\nodd\n1\n");  // the list tests for exactly 1
  writeFile("kvn-profiles/profile5.pro", "1\nfar\n-4\n");

  testing::internal::CaptureStdout();
  MenuLines lines;
  buildSlotList(lines, 4, kFourLevels);
  const std::string out = testing::internal::GetCapturedStdout();

  ASSERT_EQ(lines.count, 5);
  EXPECT_STREQ(lines.entries[0], "neo/[l:2]");
  EXPECT_STREQ(lines.help[0], "[lvl-three]");
  // Three different causes give the same entry: a cleared file, a flag of 2 and no file at all.
  for (int i : {1, 2, 3}) {
    EXPECT_STREQ(lines.entries[i], "New/ID");
    EXPECT_STREQ(lines.help[i], "connect...");
  }
  // The stored level -4 is below the first level, so both the label and the help line fall back to
  // level 0.
  EXPECT_STREQ(lines.entries[4], "far/[l:0]");
  EXPECT_STREQ(lines.help[4], "[lvl-one]");

  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(out.rfind("\nUEngine::doGameMenu() - load player list.", 0), 0u);
  EXPECT_NE(out.find("\nUEngine::doGameMenu() - reading slot : [5]."), std::string::npos);
  EXPECT_NE(out.find("[5].\nUEngine::doGameMenu() - select slot."), std::string::npos);
  // Only the missing file is logged.
  EXPECT_EQ(log(), "\nUEngine::doGameMenu() - failed to open kvn-profiles/profile4.pro ");

  // The same player in a campaign of two levels is shown at level 0.
  testing::internal::CaptureStdout();
  // Valid levels are now 0 and 1. The stored 2 falls back to 0, not to the last level, and the
  // file itself is not touched.
  buildSlotList(lines, 2, kFourLevels);
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(lines.entries[0], "neo/[l:0]");
  EXPECT_STREQ(lines.help[0], "[lvl-one]");

  // No campaign at all: nothing is read past the level list.
  testing::internal::CaptureStdout();
  buildSlotList(lines, 0, nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(lines.entries[0], "neo/[l:0]");
  EXPECT_STREQ(lines.help[0], "[]");
}

TEST_F(ProfileLists, DeleteListShowsPlayersAndUnusedSlots) {
  writeFile("kvn-profiles/profile1.pro", kNeo);
  writeFile("kvn-profiles/profile2.pro", "0");
  MenuLines lines;
  buildDeleteList(lines);
  ASSERT_EQ(lines.count, 5);
  EXPECT_STREQ(lines.entries[0], "neo :: [2]");
  EXPECT_STREQ(lines.help[0], "Press ENTER to delete this player.");
  // Slot 2 holds a 0 and slot 5 has no file; here both read as unused.
  EXPECT_STREQ(lines.entries[1], "unused");
  EXPECT_STREQ(lines.help[1], "unused player slot.");
  EXPECT_STREQ(lines.entries[4], "unused");
  // Every slot gets its line whether or not its file exists, and a missing file adds no failure
  // line as it does in the slot list.
  EXPECT_EQ(log(),
            "\nUEngine::doGameMenu() - Delete player selected."
            "\nUEngine::doGameMenu() - loading player 1 "
            "\nUEngine::doGameMenu() - loading player 2 "
            "\nUEngine::doGameMenu() - loading player 3 "
            "\nUEngine::doGameMenu() - loading player 4 "
            "\nUEngine::doGameMenu() - loading player 5 "
            "\nUEngine::doGameMenu() - selecting player to delete");
}

TEST_F(ProfileLists, ListLinesAreWrittenWhenOpenedOrChangedNotEveryFrame) {
  MenuLines lines;
  buildDeleteList(lines);
  const std::string opened = logText();
  EXPECT_TRUE(contains(opened, "\nUEngine::doGameMenu() - Delete player selected."));
  // 50 frames of 16 ms are 800 ms of an open list, during which the log must not grow.
  for (int frame = 0; frame < 50; ++frame) {  // the list stays open
    advanceClock(16);
    buildDeleteList(lines);
  }
  EXPECT_EQ(logText(), opened);

  ASSERT_EQ(saveFileAtomically("kvn-profiles/profile2.pro", "1\nneo\n0\n"), 1);  // what it shows changes
  advanceClock(16);
  buildDeleteList(lines);
  // A change writes the whole block again. The lines hold slot numbers but no player names, so the
  // second block equals the first.
  EXPECT_EQ(logText(), opened + opened);

  // No call tells the list that it was closed; it takes the 5 seconds without a build as a new
  // opening, while 16 ms is just the next frame.
  advanceClock(5000);  // closed, and opened again later
  buildDeleteList(lines);
  EXPECT_EQ(logText(), opened + opened + opened);
}

TEST_F(ProfileLists, AProfileStoredWhileAListIsOpenShowsInTheNextFrame) {
  // The files are read when a list opens; the game's own saves (the end of
  // a level, a new player, REHASH) show at once in both lists.
  MenuLines lines;
  buildSlotList(lines, 4, kFourLevels);
  ASSERT_STREQ(lines.entries[2], "New/ID");
  // Moves the list past its opening read, so that the new player below can only appear because the
  // save was noticed.
  for (int frame = 0; frame < 3; ++frame) {
    advanceClock(16);
    buildSlotList(lines, 4, kFourLevels);
  }
  ProfileRecord record;
  record.used = 1;
  std::snprintf(record.name, sizeof record.name, "%s", "trin");
  record.level = 3;
  ASSERT_EQ(saveProfile(2, record), 1);
  advanceClock(16);
  buildSlotList(lines, 4, kFourLevels);
  EXPECT_STREQ(lines.entries[2], "trin/[l:3]");
  EXPECT_STREQ(lines.help[2], "[lvl-four]");

  advanceClock(16);
  buildDeleteList(lines);
  EXPECT_STREQ(lines.entries[2], "trin :: [3]");
  // Clearing a slot must reach an open list in the same way as a save does.
  ASSERT_EQ(clearProfile(2), 1);
  advanceClock(16);
  buildDeleteList(lines);
  EXPECT_STREQ(lines.entries[2], "unused");
}
