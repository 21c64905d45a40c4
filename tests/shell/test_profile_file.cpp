#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ShellFixture.h"
#include "engine/Settings.h"
#include "shell/ProfileFile.h"

namespace {

// The check value has to be taken last, since it sums the level, the player's numbers and the name
// bytes. Whoever changes a field of the returned record must compute it again before saving.
ProfileRecord neo() {
  ProfileRecord r;
  r.used = 1;
  std::strcpy(r.name, "neo");
  r.level = 2;
  r.player.targetsHacked = 5;
  r.player.balance = 1500;
  r.player.hIQ = 800;
  r.player.passwordCrackerVersion = 2;
  r.player.keyCrackerVersion = 1;
  r.player.modemVersion = 1;
  r.player.spareVersion = 0;
  r.player.firewallVersion = 1;
  r.check = profileCheckValue(r);
  return r;
}

}  // namespace

using ProfileFile = ShellFolder;

TEST_F(ProfileFile, SavedProfileHasTheFileFormatAndReadsBack) {
  ProfileRecord saved = neo();
  ASSERT_EQ(saveProfile(2, saved), 1);
  // 2 + 5 + 1500 + 800 + 2 + 1 + 1 + 0 + 1 + 'n' + 'e' + 'o'
  EXPECT_EQ(saved.check, 2312 + 110 + 101 + 111);
  // The used flag comes first and is left out of the sum; then follow name, level, the player's
  // numbers and the check value, here 2312 + 322 = 2634.
  EXPECT_EQ(readFile("kvn-profiles/profile3.pro"),
            "1\nneo\n2\n5\n1500\n800\n2\n1\n1\n0\n1\n2634\n");
  EXPECT_FALSE(std::filesystem::exists("kvn-profiles/profile3.pro.tmp"));

  ProfileRecord loaded;
  // Starts at a value that is neither answer, so the 1 below must have been written by
  // readProfile.
  int matches = -1;
  ASSERT_EQ(readProfile("kvn-profiles/profile3.pro", loaded, &matches), PROFILE_USED);
  EXPECT_EQ(matches, 1);
  EXPECT_STREQ(loaded.name, "neo");
  EXPECT_EQ(loaded.level, 2);
  EXPECT_EQ(loaded.player.balance, 1500);
  EXPECT_EQ(loaded.player.hIQ, 800);
  EXPECT_EQ(loaded.player.passwordCrackerVersion, 2);
  EXPECT_EQ(loaded.player.firewallVersion, 1);
}

TEST_F(ProfileFile, CheckValueTakesNameBytesAsSigned) {
  ProfileRecord r;
  r.player = PlayerRecord{0, 0, 100, 0, 0, 0, 0, 0, 0, 0};
  std::strcpy(r.name, "\xE9");  // -23 as a signed byte
  // 100 - 23 = 77; read as unsigned, the byte would count 233 and give 333.
  EXPECT_EQ(profileCheckValue(r), 77);
  r.player.balance = 2147483647;  // the sum wraps as 32-bit arithmetic does
  r.player.hIQ = 1;
  // 2147483647 + 1 wraps to -2147483648, and the -23 of the name wraps it back up to 2147483625.
  EXPECT_EQ(profileCheckValue(r), 2147483625);
}

TEST_F(ProfileFile, ReadResultsForMissingEmptyShortAndOddFiles) {
  ProfileRecord r;
  int matches = -1;
  EXPECT_EQ(readProfile("kvn-profiles/profile1.pro", r, &matches), PROFILE_MISSING);

  // A lone 0 is what clearProfile leaves behind, and it is reported apart from a file that does
  // not exist.
  writeFile("kvn-profiles/profile1.pro", "0");
  EXPECT_EQ(readProfile("kvn-profiles/profile1.pro", r, &matches), PROFILE_EMPTY);

  // A short file keeps the fields it does not reach.
  r.player.hIQ = 77;
  r.player.firewallVersion = 3;
  // The text ends after the balance, so hIQ and firewallVersion must still hold the 77 and 3 set
  // above.
  writeFile("kvn-profiles/profile1.pro", "1\nshorty\n1\n4\n900\n");
  EXPECT_EQ(readProfile("kvn-profiles/profile1.pro", r, &matches), PROFILE_USED);
  EXPECT_STREQ(r.name, "shorty");
  EXPECT_EQ(r.player.balance, 900);
  EXPECT_EQ(r.player.hIQ, 77);
  EXPECT_EQ(r.player.firewallVersion, 3);
  // A file that ends before its check value counts as a mismatch, not as a read error.
  EXPECT_EQ(matches, 0);

  // A used flag of 2 still counts as used here; a wrong check value is only
  // reported, the profile is read all the same.
  writeFile("kvn-profiles/profile1.pro", "2 trin 1 0 10 20 1 1 1 0 1 99999");
  // Spaces part the fields as well as line ends do. The true sum would be 35 + 445 = 480, not
  // 99999.
  EXPECT_EQ(readProfile("kvn-profiles/profile1.pro", r, &matches), PROFILE_USED);
  EXPECT_STREQ(r.name, "trin");
  EXPECT_EQ(r.player.balance, 10);
  EXPECT_EQ(matches, 0);

  // An over-long name is cut, never written past the field.
  writeFile("kvn-profiles/profile1.pro", "1 " + std::string(300, 'x') + " 0");
  EXPECT_EQ(readProfile("kvn-profiles/profile1.pro", r, &matches), PROFILE_USED);
  EXPECT_EQ(std::strlen(r.name), 127u);
}

TEST_F(ProfileFile, ClearedSlotHoldsOnlyZero) {
  // Saved first so that the clear has a full profile to replace; the file stays, cut down to its
  // flag.
  ASSERT_EQ(saveProfile(2, neo()), 1);
  ASSERT_EQ(clearProfile(2), 1);
  EXPECT_EQ(readFile("kvn-profiles/profile3.pro"), "0");
}

TEST_F(ProfileFile, CrashBeforeRenameLeavesTheOldProfile) {
  ASSERT_EQ(saveProfile(0, neo()), 1);
  const std::string before = readFile("kvn-profiles/profile1.pro");

  ProfileRecord next = neo();
  next.level = 3;
  next.check = profileCheckValue(next);
  char text[512];
  char temp[256];
  formatProfile(next, text, sizeof text);
  // This is the first half of a save: the new text is in the temporary file, but no rename has
  // happened.
  ASSERT_EQ(stageFile("kvn-profiles/profile1.pro", text, temp, sizeof temp), 1);
  // ... the program dies here: the old profile is still whole.
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), before);
  ProfileRecord r;
  // A caller that does not care about the check value may pass a null pointer for it.
  EXPECT_EQ(readProfile("kvn-profiles/profile1.pro", r, nullptr), PROFILE_USED);
  EXPECT_EQ(r.level, 2);

  // The next save goes over the stale temporary file.
  ASSERT_EQ(saveProfile(0, next), 1);
  EXPECT_EQ(readProfile("kvn-profiles/profile1.pro", r, nullptr), PROFILE_USED);
  EXPECT_EQ(r.level, 3);
}

TEST_F(ProfileFile, FailedWriteKeepsTheOldProfileAndLogsOneLine) {
  ASSERT_EQ(saveProfile(0, neo()), 1);
  const std::string before = readFile("kvn-profiles/profile1.pro");
  blockWrites("kvn-profiles/profile1.pro");  // no temporary file can be made

  EXPECT_EQ(saveProfile(0, ProfileRecord{}), 0);
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), before);
  EXPECT_EQ(countOf(log(), "\nsaveFileAtomically() - failed to write"), 1);

  // A game folder without "kvn-profiles" gets the folder.
  std::filesystem::remove_all("kvn-profiles");
  EXPECT_EQ(saveProfile(0, neo()), 1);
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"), before);
}

TEST(ProfileFolder, TheDefaultCampaignKeepsTheFolderAndEachModHasItsOwn) {
  const struct {
    const char* missionFolder;
    const char* folder;
  } cases[] = {
      {"kvn-mission", "kvn-profiles"},
      {"./kvn-mission/", "kvn-profiles"},
      {"kvn-mission-extra/tidewater", "kvn-profiles/+kvn-mission-extra+tidewater"},
      {"kvn-mission-extra//tidewater/", "kvn-profiles/+kvn-mission-extra+tidewater"},  // the same folder
      {"./kvn-mission-extra/./tidewater", "kvn-profiles/+kvn-mission-extra+tidewater"},
      {"heist", "kvn-profiles/+heist"},
      // Two mods named alike in different folders keep apart.
      {"a/camp", "kvn-profiles/+a+camp"},
      {"b/camp", "kvn-profiles/+b+camp"},
      // Never a profile file's name, never a folder outside kvn-profiles.
      {"mods/profile1.pro", "kvn-profiles/+mods+profile1%2Epro"},
      {"kvn-mission-extra/..", "kvn-profiles/+kvn-mission-extra+%2E%2E"},
      {"..", "kvn-profiles/+%2E%2E"},
      {".", "kvn-profiles/+"},
      {"/", "kvn-profiles/++"},
      {"my mod+1%", "kvn-profiles/+my%20mod%2B1%25"},
  };
  for (const auto& c : cases) {
    char folder[kProfileFolderSize];
    profileFolderOf(c.missionFolder, folder, sizeof folder);
    EXPECT_STREQ(folder, c.folder) << c.missionFolder;
  }
  // The longest mission folder (127 characters, each escaped) still makes a
  // name a file system holds, and two that differ only at their end differ.
  const std::string a = std::string(126, '.') + "a";
  const std::string b = std::string(126, '.') + "b";
  char folderA[kProfileFolderSize], folderB[kProfileFolderSize];
  profileFolderOf(a.c_str(), folderA, sizeof folderA);
  profileFolderOf(b.c_str(), folderB, sizeof folderB);
  EXPECT_LE(std::strlen(folderA), std::strlen("kvn-profiles/") + 200);
  EXPECT_STRNE(folderA, folderB);
  EXPECT_NE(std::strchr(folderA, '#'), nullptr);
}

// A mod's players saved where earlier versions kept them are read there
// until the slot is saved or emptied in the mod's own folder.
TEST_F(ProfileFile, AModReadsTheFolderOfEarlierVersionsUntilItsOwnHoldsTheSlot) {
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "%s", "kvn-mission-extra/tidewater");
  writeFile("kvn-profiles/tidewater/profile2.pro", "1\nold\n1\n");
  char path[kProfilePathSize];
  profileReadPath(1, path, sizeof path);
  EXPECT_STREQ(path, "kvn-profiles/tidewater/profile2.pro");
  profileReadPath(0, path, sizeof path);  // nothing anywhere: the new place
  EXPECT_STREQ(path, "kvn-profiles/+kvn-mission-extra+tidewater/profile1.pro");

  ASSERT_EQ(clearProfile(1), 1);
  profileReadPath(1, path, sizeof path);
  EXPECT_STREQ(path, "kvn-profiles/+kvn-mission-extra+tidewater/profile2.pro");
  EXPECT_EQ(readFile(path), "0");
  EXPECT_EQ(readFile("kvn-profiles/tidewater/profile2.pro"), "1\nold\n1\n");  // left as it was

  // The default campaign never reads a mod's folder.
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "%s", "kvn-mission");
  writeFile("kvn-profiles/kvn-mission/profile3.pro", "1\nstray\n0\n");
  profileReadPath(2, path, sizeof path);
  EXPECT_STREQ(path, "kvn-profiles/profile3.pro");
}
