// The Windows forms of the file calls: devices are never opened by name, a
// save replaces the old file whole and byte for byte, names are UTF-8 in the
// game and wide at the system, and the game folder is the program's own.
// Built and run in the Windows build only (under wine in CI).
#if defined(_WIN32)

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "console/gvWindow.h"
#include "platform/platform.h"
#include "support/GameFolderTest.h"

namespace fs = std::filesystem;

namespace {

using WindowsFiles = GameFolderTest;

// Opened in binary mode, so CR LF pairs reach the comparison untranslated. A missing file gives
// the text "(missing)", which keeps it apart from an empty one.
std::string readBytes(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return "(missing)";
  std::string text;
  // The result stays an int until it is tested: as a char, a 0xFF byte could be taken for EOF.
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  return text;
}

TEST_F(WindowsFiles, DeviceNamesAreNeverOpened) {
  makeFolder("kvn-mission/lvl/pm");
  const char* devices[] = {"CON",   "nul",      "NUL.txt", "com1", "COM1.log", "lpt9",
                           "AUX .pm", "CONOUT$", "kvn-mission/lvl/pm/PRN", "kvn-mission/lvl/pm/con.pm",
                           "\\\\.\\NUL", "//./COM1", "\\\\?\\GLOBALROOT\\Device\\Null"};
  for (const char* name : devices) {
    EXPECT_EQ(platform::pathKind(name), platform::PATH_SPECIAL) << name;
    // Starts as OPEN_OK, so a refusal that leaves the reason unset fails the check below.
    platform::OpenProblem problem = platform::OPEN_OK;
    EXPECT_EQ(platform::openRegularFile(name, 4096, &problem), nullptr) << name;
    EXPECT_EQ(problem, platform::OPEN_NOT_REGULAR) << name;
  }
  // Names that only begin like a device are ordinary files.
  for (const char* name : {"console.txt", "com10", "nullish.pm", "lpt.txt"}) {
    // Each file is really there, so an answer of PATH_REGULAR comes from a file found and not just
    // from the name passing.
    writeFile(name, "text");
    EXPECT_EQ(platform::pathKind(name), platform::PATH_REGULAR) << name;
    std::FILE* f = platform::openRegularFile(name, 4096, nullptr);
    ASSERT_NE(f, nullptr) << name;
    std::fclose(f);
  }
}

TEST_F(WindowsFiles, AShownFileNamedLikeADeviceIsRefusedWithALogLine) {
  gvWindow window;
  window.create(0, 0, 560, 265, nullptr);
  window.displayFile("kvn-resources/CON", 0);
  window.displayFile("NUL.txt", 0);
  EXPECT_STREQ(window.rowText(0), "");
  EXPECT_NE(logText().find("failed to open : kvn-resources/CON (not a regular file)"), std::string::npos);
  EXPECT_NE(logText().find("failed to open : NUL.txt (not a regular file)"), std::string::npos);
}

TEST_F(WindowsFiles, InsideAFolderAsTheFileSystemSeesIt) {
  writeFile("kvn-mission/lvl/bank/files/a.txt", "a");
  // This file exists, so the 0 expected for the lvl2 paths is about the folder and not about a
  // missing file.
  writeFile("kvn-mission/lvl2/b.txt", "b");
  struct Case {
    const char* path;
    const char* folder;
    int inside;
  } cases[] = {
      {"kvn-mission/lvl/bank/files/a.txt", "kvn-mission/lvl", 1},
      {"KVN-MISSION\\LVL\\bank\\files\\A.TXT", "kvn-mission/lvl", 1},  // names without regard to case
      {"kvn-mission/lvl/bank/../bank/files/a.txt", "kvn-mission/lvl", 1},
      {"kvn-mission/lvl", "kvn-mission/lvl", 0},                     // the folder itself
      {"kvn-mission/lvl2/b.txt", "kvn-mission/lvl", 0},              // a name that only begins alike
      {"kvn-mission/lvl/../lvl2/b.txt", "kvn-mission/lvl", 0},
      {"kvn-mission/lvl/missing.txt", "kvn-mission/lvl", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::pathInsideFolder(c.path, c.folder), c.inside) << c.path;
}

TEST_F(WindowsFiles, ARenameReplacesTheOldFileByteForByte) {
  // The old text is 39 bytes and the new one 6, so a replacement that kept any of the old tail
  // would show.
  writeFile("save.pro", "the old save, longer than the new one\r\n");
  // Opened without "b" on purpose: a translating text mode would turn the two line ends into CR LF
  // and give 8 bytes instead of 6.
  std::FILE* f = std::fopen("save.pro.tmp", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("1\nneo\n", f);  // no CR LF: the same bytes as on Linux
  ASSERT_EQ(platform::flushFileToDisk(f), 1);
  // Closed before the rename, because Windows by default refuses to rename a file that is still
  // open.
  std::fclose(f);
  // The target exists here. The Windows runtime's own rename fails in that case, so this holds
  // only while the call replaces as it does on POSIX systems.
  ASSERT_EQ(std::rename("save.pro.tmp", "save.pro"), 0);
  EXPECT_EQ(readBytes("save.pro"), "1\nneo\n");
  EXPECT_EQ(readBytes("save.pro.tmp"), "(missing)");
  // A file is never renamed over a folder, and the folder stays.
  makeFolder("kvn-profiles");
  writeFile("p.tmp", "x");
  // Cleared first, so the EISDIR below can only come from this rename.
  errno = 0;
  EXPECT_NE(std::rename("p.tmp", "kvn-profiles"), 0);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(fs::is_directory("kvn-profiles"));
  EXPECT_EQ(platform::flushFolderToDisk("kvn-profiles"), 1);
  EXPECT_EQ(platform::flushFolderToDisk("no-such-folder"), 0);
}

TEST_F(WindowsFiles, NamesAreUtf8InTheGameAndWideAtTheSystem) {
  // A hex escape takes in every hex digit after it. Here "n" and "." end the escapes; a letter
  // from a to f in their place would be swallowed.
  const char* name = "kvn-skin/gr\xC3\xBCn-\xE2\x98\x85.skin";  // "grün-★.skin"
  makeFolder("kvn-skin");
  std::FILE* f = std::fopen(name, "w");
  ASSERT_NE(f, nullptr);
  std::fputs("palette", f);
  std::fclose(f);
  // Asked through a wide path, so a file stored under the raw UTF-8 bytes read as some other code
  // page would not be found.
  EXPECT_TRUE(fs::exists(fs::path(L"kvn-skin/gr\u00FCn-\u2605.skin")));  // the system's own name

  platform::FolderEntry entries[4];
  ASSERT_EQ(platform::listFolder("kvn-skin/*.skin", entries, 4), 1);
  // The entry carries the name alone, in UTF-8 and without the folder of the pattern.
  EXPECT_STREQ(entries[0].name, "gr\xC3\xBCn-\xE2\x98\x85.skin");
  EXPECT_EQ(entries[0].size, 7);
  EXPECT_EQ(platform::pathKind(name), platform::PATH_REGULAR);
  std::FILE* read = platform::openRegularFile(name, 3, nullptr);  // the cap holds too
  ASSERT_NE(read, nullptr);
  char text[16] = "";
  // The buffer has room for 16 bytes and the file holds 7, so a count of 3 can only come from the
  // cap.
  EXPECT_EQ(std::fread(text, 1, sizeof text, read), 3u);
  std::fclose(read);
  EXPECT_EQ(std::string(text, 3), "pal");
  EXPECT_EQ(std::remove(name), 0);
  EXPECT_EQ(platform::listFolder("kvn-skin/*.skin", entries, 4), 0);
}

TEST_F(WindowsFiles, TheGameFolderIsTheProgramsOwnOrOneInLocalAppData) {
  writeFile("Korvane/korvane.exe", "");
  writeFile("Korvane/kvn-mission/LevelList.txt", "1\nl01\n");
  writeFile("Korvane/korvane-play.exe", "");
  writeFile("Korvane/KorvaneSound.ini", "1\n1\n");
  writeFile("bare/korvane.exe", "");
  char out[4096];
  ASSERT_EQ(platform::installedDataFolder((folder() + "/Korvane/korvane.exe").c_str(), out, sizeof out), 1);
  // Compared as paths, element by element, so it doesn't matter which kind of slash the result
  // uses.
  EXPECT_EQ(fs::path(out), fs::absolute(fs::path(folder()) / "Korvane"));
  EXPECT_EQ(platform::installedDataFolder((folder() + "/bare/korvane.exe").c_str(), out, sizeof out), 0);

  // Only the absolute folder gives 1, with \Korvane added to it. The others give 0 and must leave
  // the buffer as it was.
  struct Case {
    const char* localAppData;
    int result;
    const char* folder;
  } cases[] = {{"C:\\Users\\ann\\AppData\\Local", 1, "C:\\Users\\ann\\AppData\\Local\\Korvane"},
               {"relative\\folder", 0, ""},
               {"", 0, ""},
               {nullptr, 0, ""}};
  for (const Case& c : cases) {
    char user[256] = "";
    EXPECT_EQ(platform::userGameFolder(c.localAppData, nullptr, user, sizeof user), c.result) << c.folder;
    EXPECT_STREQ(user, c.folder);
  }

  // Filled from the program's folder: the data and the settings, not the programs.
  const std::string user = folder() + "/Local/Korvane";
  char why[512] = "";
  // Neither Local nor Korvane inside it has been made yet, so the call has to create both.
  ASSERT_EQ(platform::fillUserGameFolder((folder() + "/Korvane").c_str(), user.c_str(), why, sizeof why), 1) << why;
  EXPECT_TRUE(fs::is_regular_file(user + "/kvn-mission/LevelList.txt"));
  EXPECT_TRUE(fs::is_regular_file(user + "/KorvaneSound.ini"));
  EXPECT_FALSE(fs::exists(user + "/korvane.exe"));
  EXPECT_FALSE(fs::exists(user + "/korvane-play.exe"));
}

TEST(WindowsTools, OnlyProgramsBesideTheGameAreRun) {
  // The argument list ends at a null pointer, so this one passes no arguments.
  const char* none[] = {nullptr};
  EXPECT_EQ(platform::startTool("no-such-tool", none), -1);
  EXPECT_EQ(platform::startTool("..\\korvane-gen", none), -1);
  EXPECT_EQ(platform::startTool("C:/Windows/notepad", none), -1);
  // No start above succeeded, so 3 stands for no tool started here.
  EXPECT_EQ(platform::pollTool(3), -1);
  char output[512];
  EXPECT_EQ(platform::startToolBeside("no-such-tool", none, output, sizeof output), -1);
  EXPECT_EQ(platform::finishTool(3), -1);
  char self[4096];
  ASSERT_EQ(platform::runningProgram(self, sizeof self), 1);
  // The running program is the test binary itself, so renaming that binary means changing this
  // text too.
  EXPECT_NE(std::string(self).find("korvane_tests.exe"), std::string::npos);
}

}  // namespace

#endif  // _WIN32
