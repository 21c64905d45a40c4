// Special files in a game folder: a FIFO would block its open for ever and a
// link to /dev/zero would never end. Every file the game reads is opened
// only when it is a regular file and read up to a cap; anything else is a
// missing file with a log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/gvWindow.h"
#include "engine/DataFile.h"
#include "engine/entryWindows.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "shell/MenuLines.h"
#include "shell/ModsAndSkins.h"
#include "sound/WaveReader.h"
#include "world/UGameLevelManager.h"
#include "support/LinuxOnly.h"
#include "support/WorldFixture.h"

namespace {

class SpecialFiles : public WorldTest {
 protected:
  // Makes the parent folder first, as mkfifo() creates only the last part of a path. A failed
  // ASSERT leaves this helper and not the test that called it, though the failure is still
  // recorded.
  void fifo(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) makeFolder(path.substr(0, slash));
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
  }
  // The check has to look at what the link leads to: followed, it is a character device, which is
  // why the log calls it "not a regular file".
  void zeroLink(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) makeFolder(path.substr(0, slash));
    ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path;
  }
};

TEST_F(SpecialFiles, ALevelOfFifosAndDeviceLinksLoadsAsAnEmptyLevel) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  const std::string level = "kvn-mission/lvl/";
  fifo(level + "targetlist.txt");
  zeroLink(level + "pm_list.txt");
  zeroLink(level + "goallist.txt");
  fifo(level + "level.ini");
  fifo(level + "levelintro.txt");
  fifo(level + "targetmap.bmp");
  RenderDevice device;
  UGameLevelManager world(&device, nullptr);
  // If one of the FIFOs were opened for reading, this call would not return, so the test would
  // hang here instead of failing at a check below.
  world.LoadLevel("lvl");
  EXPECT_EQ(world.hostCount, 0);
  EXPECT_EQ(world.goalCount, 0);
  const std::string log = logText();
  // The leading newline ties the text to the start of a log line.
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - no targetlist.txt (not a regular file), the level has no hosts."));
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - no goallist.txt (not a regular file), the level has no goals."));
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - no level.ini file (not a regular file), using defaults."));
  EXPECT_TRUE(contains(log, "\ngvWindow::displayFile() - failed to open : kvn-mission/lvl/levelintro.txt (not a regular file)"));
  EXPECT_TRUE(contains(log, "targetmap.bmp"));  // the picture loader's own failure line
}

// A level's own files are refused, as a host's are, when a link leads out
// of the level folder: the level loads as if they were missing.
TEST_F(SpecialFiles, ALevelsOwnFilesLinkedOutOfTheLevelAreRefused) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  // The first two lines form a valid target list naming bank, which exists in the level. Had the
  // link been followed, there would be one host, so the count of 0 below shows that the file was
  // not used. The third line is a marker to look for in the log.
  writeFile("secret.txt", "1\n1 bank\nroot:x:0:0\n");  // in the game folder, outside the level
  makeFolder("kvn-mission/lvl/bank");
  writeLevelFile("bank/system.def", "NORMAL abc 0 0 30 90 30\n");
  writeFile("secret.bmp", "not even a picture");
  const std::string secret = folder() + "/secret.txt";
  for (const char* own : {"targetlist.txt", "pm_list.txt", "goallist.txt", "level.ini", "levelintro.txt"})
    ASSERT_EQ(symlink(secret.c_str(), ("kvn-mission/lvl/" + std::string(own)).c_str()), 0) << own;
  ASSERT_EQ(symlink((folder() + "/secret.bmp").c_str(), "kvn-mission/lvl/targetmap.bmp"), 0);
  RenderDevice device;
  UGameLevelManager world(&device, nullptr);
  world.LoadLevel("lvl");
  EXPECT_EQ(world.hostCount, 0);
  EXPECT_EQ(world.goalCount, 0);
  EXPECT_EQ(world.timedMessageCount, 0);
  // The intro text has two windows, and both must stay empty, or text from outside the level would
  // reach the screen.
  EXPECT_STREQ(world.introTextWindow->rowText(0), "");
  EXPECT_STREQ(world.levelIntroWindow->rowText(0), "");
  const std::string log = logText();
  const char* const lines[] = {
      "\nUGameLevelManager::LoadLevel() - no targetlist.txt (it leads outside the level folder), the level has no hosts.",
      "\nUGameLevelManager::LoadLevel() - no pm_list.txt (it leads outside the level folder), the level has no private messages.",
      "\nUGameLevelManager::LoadLevel() - no goallist.txt (it leads outside the level folder), the level has no goals.",
      "\nUGameLevelManager::LoadLevel() - no level.ini file (it leads outside the level folder), using defaults.",
      "\nUGameLevelManager::LoadLevel() - kvn-mission/lvl/levelintro.txt refused, it leads outside the level folder",
      "\nUGameLevelManager::LoadLevel() - kvn-mission/lvl/targetmap.bmp refused, it leads outside the level folder",
  };
  for (const char* line : lines) EXPECT_TRUE(contains(log, line)) << line << "\n" << log;
  // A refusal may name the file but must not repeat anything it holds.
  EXPECT_FALSE(contains(log, "root:x"));
}

TEST_F(SpecialFiles, DisplayedFilesAndHelpTextsNeverHang) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  zeroLink("kvn-resources/console.txt");
  fifo("kvn-mission/lvl/bank/files/fifo.txt");
  gvWindow window;
  window.create(0, 0, 560, 265, nullptr);
  window.displayFile("kvn-resources/console.txt", 0);
  window.displayFile("kvn-mission/lvl/bank/files/fifo.txt", 0);
  // On Linux a folder can be opened for reading and fails only at the first read, so it has to be
  // turned away by its kind, like the FIFO.
  window.displayFile("kvn-mission/lvl", 0);  // a folder
  EXPECT_STREQ(window.rowText(0), "");
  const std::string log = logText();
  EXPECT_TRUE(contains(log, "failed to open : kvn-resources/console.txt (not a regular file)"));
  EXPECT_TRUE(contains(log, "failed to open : kvn-mission/lvl/bank/files/fifo.txt (not a regular file)"));
  EXPECT_TRUE(contains(log, "failed to open : kvn-mission/lvl (not a regular file)"));
}

TEST_F(SpecialFiles, SoundsPicturesAndModsThatAreNotFilesAreMissing) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  fifo("kvn-mission/lvl/pm/voice.wav");
  zeroLink("kvn-mission/lvl/pm/zero.wav");
  WaveReader reader;
  // For the reader 0 means that the sound was not opened, the same answer for a FIFO as for an
  // endless device.
  EXPECT_EQ(reader.open("kvn-mission/lvl/pm/voice.wav"), 0);
  EXPECT_EQ(reader.open("kvn-mission/lvl/pm/zero.wav"), 0);

  fifo("kvn-mission/lvl/targetmap.bmp");
  // Room for the 2 by 2 pixels asked for below.
  uint32_t pixels[4];
  int error = 0;
  EXPECT_EQ(platform::loadPictureScaled("kvn-mission/lvl/targetmap.bmp", 2, 2, pixels, &error), 0);
  // The caller gets the error of a missing picture, not one of its own for special files.
  EXPECT_EQ(error, platform::PICTURE_NOT_FOUND);

  fifo(platform::kWindowSettingsFile);
  // A settings file that cannot be used reads as 0.
  EXPECT_EQ(readWindowSetting(), 0);

  fifo("kvn-mission-extra/a-blocking.mod");
  writeFile("kvn-mission-extra/b-good.mod", "Good\nkvn-mission-good\nA good mod\n");
  ModInfo mods[MenuLines::kCapacity];
  MenuLines lines;
  // The count is the default campaign, the blocking entry and the good one. The blocking file
  // keeps its place in the list, so Good is at index 1 and not 0.
  ASSERT_EQ(listMods(mods, lines), 3);  // with the default campaign
  EXPECT_STREQ(mods[0].entry, "");  // listed as an empty entry, never opened
  EXPECT_STREQ(mods[1].entry, "Good");
}

TEST_F(SpecialFiles, ATextReadStopsAtTheCap) {
  // 4096 bytes more than the cap, so a read that went on to the real end would count too many.
  writeFile("big.txt", std::string(static_cast<size_t>(kMaxTextFileBytes) + 4096, 'x'));
  writeFile("small.txt", "abc");
  writeFile("empty.txt", "");
  struct Case {
    const char* path;
    int64_t bytes;
  };
  const Case cases[] = {{"big.txt", kMaxTextFileBytes}, {"small.txt", 3}, {"empty.txt", 0}};
  for (const Case& c : cases) {
    // Starts as a text that openTextFile() must replace: after a successful open the note has to
    // be empty.
    const char* note = "unset";
    std::FILE* file = openTextFile(c.path, &note);
    ASSERT_NE(file, nullptr) << c.path;
    EXPECT_STREQ(note, "");
    int64_t n = 0;
    while (std::fgetc(file) != EOF) ++n;
    std::fclose(file);
    EXPECT_EQ(n, c.bytes) << c.path;
  }
  const char* note = "";
  // A file that is simply absent gives a null stream with an empty note; the note is for a file
  // that exists but was refused, as in "(not a regular file)".
  EXPECT_EQ(openTextFile("nothing.txt", &note), nullptr);
  EXPECT_STREQ(note, "");
}

}  // namespace
