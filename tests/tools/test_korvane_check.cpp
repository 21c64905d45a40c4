// korvane-check, run as the author runs it: the shipped levels pass, and
// every kind of fault in the fixtures is reported at its line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "world/gvTargetHost.h"

namespace {

namespace fs = std::filesystem;

// What one run printed and how it ended. The status stays -1 when popen fails or the shell does
// not exit normally.
struct CheckerRun {
  std::vector<std::string> lines;
  int status = -1;
};

// Runs the checker in folder with the given arguments.
CheckerRun runChecker(const std::string& folder, const std::string& arguments) {
  CheckerRun run;
  // The cd makes paths in the findings relative to folder; since it comes first, a relative
  // KORVANE_GAME_DIR would be looked up from there too. The arguments stand unquoted so that
  // "faults game" becomes two. A checker that hangs is ended by timeout after 100 seconds with
  // status 124, which no test expects.
  const std::string command =
      "cd '" + folder + "' && timeout 100 '" + std::string(KORVANE_GAME_DIR) + "/korvane-check' " + arguments +
      " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    // fgets keeps the line break, while the findings are compared without it. A line longer than
    // 4095 characters arrives in pieces, each its own entry.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    run.lines.push_back(text);
  }
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code, so it has to be unpacked before it can be
  // compared with 0, 1 or 2.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool checkerBuilt() { return fs::exists(std::string(KORVANE_GAME_DIR) + "/korvane-check"); }

TEST(KorvaneCheck, ShippedGameFolderPasses) {
  ASSERT_TRUE(checkerBuilt());
  const std::string game = KORVANE_GAME_DIR;
  if (!fs::exists(game + "/kvn-mission/LevelList.txt")) GTEST_SKIP() << "no campaign in the game folder";
  // The campaign, every mod and every skin. Sounds and pictures are made at
  // build time; without them only their absence may be reported.
  const bool generated = fs::is_directory(game + "/kvn-soundfx") && fs::is_directory(game + "/kvn-graphics");
  const CheckerRun run = runChecker(game, ".");
  for (const std::string& line : run.lines) {
    const bool missing = line.find("does not exist") != std::string::npos || line.find("is missing") != std::string::npos;
    const bool asset = line.find(".wav") != std::string::npos || line.find(".bmp") != std::string::npos;
    // With the assets made, each printed line is a failure. Without them a line passes only if it
    // both speaks of absence and names a .wav or .bmp: "x.wav does not exist" passes, "x.wav does
    // not load" fails.
    if (generated || !(missing && asset)) {
      ADD_FAILURE() << line;
    }
  }
  // Absent assets may be reported as errors, which change the exit status, so it is checked only
  // when both asset folders exist.
  if (generated) {
    EXPECT_EQ(run.status, 0);
  }
}

// One expected finding: where ("path:line: kind") and a word of the message.
struct Finding {
  // Compared with the start of a line, so it fixes path, line number and severity at once; says
  // may stand anywhere in the line.
  const char* where;
  const char* says;
};

// Every expected finding is in the run (where it says, with its words), and
// nothing else.
void expectExactly(const CheckerRun& run, const Finding* expected, size_t count) {
  // A multiset keeps equal lines apart: a finding printed twice must be expected twice.
  std::multiset<std::string> unmatched(run.lines.begin(), run.lines.end());
  for (size_t i = 0; i < count; ++i) {
    const Finding& finding = expected[i];
    bool found = false;
    for (auto it = unmatched.begin(); it != unmatched.end(); ++it) {
      // The first line that fits is taken, in sorted order. Two findings at the same place
      // therefore need words that tell them apart, or one could use up the other's line.
      if (it->compare(0, std::strlen(finding.where), finding.where) == 0 && it->find(finding.says) != std::string::npos) {
        // Erasing by iterator removes this one line; erasing by value would take its duplicates
        // too. The iterator is invalid afterwards, hence the break.
        unmatched.erase(it);
        found = true;
        break;
      }
    }
    EXPECT_TRUE(found) << finding.where << " ... " << finding.says;
  }
  for (const std::string& line : unmatched) ADD_FAILURE() << "unexpected: " << line;
}

TEST(KorvaneCheck, ReportsEachFaultAtItsLine) {
  ASSERT_TRUE(checkerBuilt());
  const Finding expected[] = {
      // Hosts: counts, folders, types, names, numbers, passwords, timing, pictures.
      {"faults/hosts/targetlist.txt:1: error", "7 hosts listed but only 6"},
      {"faults/hosts/targetlist.txt:3: error", "cannot be typed"},
      {"faults/hosts/targetlist.txt:4: error", "has no folder"},
      {"faults/hosts/Vault_9/system.def:1: error", "unknown host type"},
      {"faults/hosts/odd/system.def:2: error", "out of range"},
      {"faults/hosts/longpw/system.def:2: error", "40 characters"},
      {"faults/hosts/slow/system.def:2: warning", "50-second"},
      {"faults/hosts/slow/system.def:3: warning", "17-second"},
      {"faults/hosts/bank/files/Report.txt:0: error", "cannot be typed"},
      {"faults/hosts/bank/files/photo.kvml:0: error", "does not load"},
      {"faults/hosts/targetmap.bmp:0: error", "does not load"},
      // Messages: hosts, files and message files the level lacks, capacity.
      {"faults/messages/targetlist.txt:3: error", "the game refuses the host"},
      {"faults/messages/pm_list.txt:3: error", "does not load"},
      {"faults/messages/pm_list.txt:5: error", "\"nowhere\" is not a host"},
      {"faults/messages/pm_list.txt:5: error", "\"plans.txt\" is on no host"},
      {"faults/messages/pm_list.txt:5: error", "note.pm does not exist"},
      {"faults/messages/pm_list.txt:7: error", "the game holds 100"},
      {"faults/messages/pm_list.txt:7: error", "only 1 present"},
      // Goals: kinds, names, and levels that can never be won.
      {"faults/goals/locked/system.def:1: error", "password is empty"},
      {"faults/goals/goallist.txt:1: error", "money goal of $50000"},
      {"faults/goals/goallist.txt:3: error", "unknown goal kind"},
      {"faults/goals/goallist.txt:6: error", "\"nohost\" is not a host"},
      {"faults/goals/goallist.txt:9: error", "can never be hacked"},
      {"faults/goals/goallist.txt:12: error", "\"secret.doc\" is on no host"},
      {"faults/goals/goallist.txt:15: warning", "always holds"},
      {"faults/goals/goallist.txt:18: error", "can not hold together"},
      // A level without its required files.
      {"faults/LevelList.txt:5: error", "no pm_list.txt"},
      {"faults/LevelList.txt:5: error", "no goallist.txt"},
      // A game folder: its settings, its playlist, and a mod whose folder is
      // missing and whose name is cut.
      {"game/Korvane.ini:1: error", "missing.skin"},
      {"game/Korvane.ini:3: warning", "0 to 255"},
      {"game/Korvane.ini:4: error", "does not exist"},
      {"game/kvn-music/kvnplaylist.txt:1: error", "2 tracks listed but only 1"},
      {"game/kvn-music/kvnplaylist.txt:2: error", "does not exist"},
      {"game/kvn-mission-extra/bad.mod:1: warning", "cut to 15"},
      {"game/kvn-mission-extra/bad.mod:2: error", "does not exist"},
  };
  const CheckerRun run = runChecker(std::string(KORVANE_TESTS_DIR) + "/fixtures/check", "faults game");
  EXPECT_EQ(run.status, 1);
  expectExactly(run, expected, std::size(expected));
}

// Replaces an earlier file, which lets a test overwrite single files of a level from writeLevel.
// fopen follows symbolic links, so writing to a linked path would change the link's target: make
// links after writing. A failed ASSERT leaves only this function, not the calling test.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// A small good level "NAME" in campaign folder m: one host, one message, one goal.
void writeLevel(const fs::path& m, const std::string& name) {
  // This level must produce no finding of its own, because expectExactly rejects lines that are
  // not expected. Whatever is added here has to satisfy the checker, or the tests built on it
  // fail.
  writeText(m / name / "targetlist.txt", "1\n1 bank\n");
  writeText(m / name / "bank" / "system.def", "NORMAL pw 128 500 30 10 20\n");
  writeText(m / name / "bank" / "files" / "ledger.txt", "ledger\n");
  writeText(m / name / "pm_list.txt", "1\n0 5 hello.pm\n0\n0\n0\n");
  writeText(m / name / "pm" / "hello.pm", "hello\n");
  // The first line is the money goal, here 0, and the second counts the other goals. The goal
  // names ledger.txt on bank, so that file and that host must stay in the level.
  writeText(m / name / "goallist.txt", "0\n1\nledger.txt bank 4\nHack the bank\nIt holds the ledger\n");
}

// Levels an attacker would share: names too long for the system, names and
// message paths that leave the level folder, special files and links where
// level files belong, a text larger than the game reads. The checker must
// end by itself and report each at its line.
TEST(KorvaneCheck, HostileLevelsEndWithAReport) {
  ASSERT_TRUE(checkerBuilt());
  // The process number keeps test programs running at the same time apart; remove_all clears what
  // an earlier run with the same number left behind.
  const fs::path root = fs::temp_directory_path() / ("kvcheck-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path m = root / "m";
  const char* levels[] = {"names", "zero", "random", "files", "large", "numbers"};
  std::string list = std::to_string(std::size(levels)) + "\n";
  for (const char* level : levels) {
    writeLevel(m, level);
    list += std::string(level) + "\n";
  }
  writeText(m / "LevelList.txt", list);
  const std::string longName(300, 'x');
  writeText(m / "names" / "targetlist.txt", "4\n1 bank\n1 " + longName + "\n1 ..\\up\n1 a..b\n");
  writeText(m / "names" / "pm_list.txt", "1\n0 5 ../../../../etc/hostname\n0\n0\n0\n");
  // create_symlink fails when the name is taken, so the good file goes first. /dev/zero has no end
  // and no line break: reading it to the end would never finish.
  fs::remove(m / "zero" / "targetlist.txt");
  fs::create_symlink("/dev/zero", m / "zero" / "targetlist.txt");
  fs::remove(m / "random" / "goallist.txt");
  fs::create_symlink("/dev/urandom", m / "random" / "goallist.txt");
  const fs::path files = m / "files" / "bank" / "files";
  // This link leads to a regular file, so a check of the file type alone would pass it; the
  // expected finding is about where it leads.
  fs::create_symlink("/etc/passwd", files / "passwd.txt");
  fs::create_directory(files / "folder.txt");
  fs::create_symlink("/etc/hostname", m / "files" / "pm" / "linked.pm");
  writeText(m / "files" / "pm_list.txt", "1\n0 5 linked.pm\n0\n0\n0\n");
  fs::create_directories(m / "files" / "vault" / "files");
  writeText(m / "files" / "targetlist.txt", "2\n1 bank\n1 vault\n");
  // Opening a FIFO for reading normally waits for a writer, and none comes here. A checker that
  // opened it before looking at its type would hang until the timeout.
  ASSERT_EQ(mkfifo((m / "files" / "vault" / "system.def").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((files / "fifo.txt").c_str(), 0600), 0);
  fs::create_symlink("/etc/passwd", m / "files" / "bank" / "msg_hacked.pm");
  ASSERT_EQ(mkfifo((m / "files" / "levelintro.txt").c_str(), 0600), 0);
  writeText(m / "large" / "pm" / "hello.pm", std::string(3 << 20, 'a'));
  // Numbers the game cuts to what its sums can hold.
  writeText(m / "numbers" / "level.ini", "2000000000 1 1 2147483647 1 20 60\n");
  writeText(m / "numbers" / "bank" / "system.def", "NORMAL pw 128 2147483647 100000 10 20\n");
  // The first number is cut to 1440 and the second, the smallest 32-bit int, to -86400; the second
  // is also reported as negative, which makes three warnings for one line.
  writeText(m / "numbers" / "pm_list.txt", "1\n2147483647 -2147483648 hello.pm\n0\n0\n0\n");
  writeText(m / "numbers" / "goallist.txt", "1500000000\n1\nledger.txt bank 4\nHack the bank\nIt holds the ledger\n");
  writeText(m / "large" / "level.ini", "500 1 1 1 1 20 60\n" + std::string(2 << 20, ' ') + "\n");

  const Finding expected[] = {
      {"m/names/targetlist.txt:3: error", "longer than 127"},
      {"m/names/targetlist.txt:3: error", "too long to type"},
      {"m/names/targetlist.txt:4: error", "the game refuses the host"},
      {"m/names/targetlist.txt:5: error", "the game refuses the host"},
      {"m/names/pm_list.txt:2: error", "leads outside the level folder"},
      {"m/zero/targetlist.txt:0: error", "not a regular file"},
      {"m/random/goallist.txt:0: error", "not a regular file"},
      {"m/files/bank/files/passwd.txt:0: error", "leads outside the level folder"},
      {"m/files/bank/files/folder.txt:0: error", "not a regular file"},
      {"m/files/bank/files/fifo.txt:0: error", "not a regular file"},
      {"m/files/bank/msg_hacked.pm:0: error", "leads outside the level folder"},
      {"m/files/vault/system.def:0: error", "is not a regular file"},
      {"m/files/levelintro.txt:0: error", "not a regular file"},
      {"m/files/pm_list.txt:2: error", "linked.pm leads outside the level folder"},
      {"m/large/level.ini:0: warning", "the game reads only"},
      {"m/numbers/level.ini:1: warning", "the game uses 1000000000"},
      {"m/numbers/level.ini:1: warning", "the modem version 2147483647: the store sells versions 1 to 4"},
      {"m/numbers/bank/system.def:1: warning", "the game uses 1000000000"},
      {"m/numbers/bank/system.def:1: warning", "the game uses 86400"},
      {"m/numbers/pm_list.txt:2: warning", "the game uses 1440"},
      {"m/numbers/pm_list.txt:2: warning", "the game uses -86400"},
      {"m/numbers/pm_list.txt:2: warning", "a negative time"},
      {"m/numbers/goallist.txt:1: warning", "the money goal: 1500000000"},
  };
  const CheckerRun run = runChecker(root.string(), "m");
  // The output is already in run, so the folder can go before the checks. remove_all deletes the
  // links themselves, not the files they lead to.
  fs::remove_all(root);
  EXPECT_EQ(run.status, 1);
  expectExactly(run, expected, std::size(expected));
}

// What the game refuses to read through a link or a name that leaves the
// level or the campaign, and a skin's special file the game reads as
// missing, are errors.
TEST(KorvaneCheck, ReportsFilesAndLevelsThatLeaveTheCampaign) {
  ASSERT_TRUE(checkerBuilt());
  const fs::path root = fs::temp_directory_path() / ("kvcheck-out-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path m = root / "m";
  writeLevel(m, "linked");
  // Complete and good, so nothing but its place outside m can be the reason for a finding.
  writeLevel(root / "outside", "level");
  writeText(root / "secret.txt", "1\n1 bank\n");
  for (const char* own : {"targetlist.txt", "pm_list.txt", "goallist.txt", "level.ini", "levelintro.txt",
                          "targetmap.bmp"}) {
    fs::remove(m / "linked" / own);
    fs::create_symlink(root / "secret.txt", m / "linked" / own);
  }
  // The name "away" is plain and holds no "..", so only following the link shows that it leaves
  // the campaign.
  fs::create_directory_symlink(root / "outside" / "level", m / "away");
  writeText(m / "LevelList.txt",
            "4\nlinked\n../outside/level\n" + (root / "outside" / "level").string() + "\naway\n");
  // An empty picture exists but cannot be loaded, which is expected as a different finding from
  // the missing pictures of the same skin.
  writeText(root / "g" / "kvn-skin" / "odd.skin" / "skin_exit.bmp", "");
  ASSERT_EQ(mkfifo((root / "g" / "kvn-skin" / "odd.skin" / "textcolour.txt").c_str(), 0600), 0);
  fs::create_directories(root / "g" / "kvn-mission-extra");
  ASSERT_EQ(mkfifo((root / "g" / "Korvane.log").c_str(), 0600), 0);

  const Finding expected[] = {
      {"m/linked/targetlist.txt:0: error", "leads outside the level folder"},
      {"m/linked/pm_list.txt:0: error", "leads outside the level folder"},
      {"m/linked/goallist.txt:0: error", "leads outside the level folder"},
      {"m/linked/level.ini:0: error", "leads outside the level folder"},
      {"m/linked/levelintro.txt:0: error", "leads outside the level folder"},
      {"m/linked/targetmap.bmp:0: error", "leads outside the level folder"},
      {"m/LevelList.txt:3: error", "\"../outside/level\" is an absolute path or holds \"..\""},
      {"m/LevelList.txt:4: error", "is an absolute path or holds \"..\""},
      {"m/LevelList.txt:5: error", "m/away leads outside the campaign folder"},
      {"g/kvn-skin/odd.skin/textcolour.txt:0: error", "not a regular file"},
      {"g/Korvane.log:0: warning", "the game replaces it"},
      {"g/kvn-skin/odd.skin/skin_background.bmp:0: error", "missing"},
      {"g/kvn-skin/odd.skin/skin_exit.bmp:0: error", "does not load"},
      {"g/kvn-skin/odd.skin/skin_paused.bmp:0: error", "missing"},
      {"g/kvn-skin/odd.skin/skin_popup.bmp:0: error", "missing"},
  };
  const CheckerRun run = runChecker(root.string(), "m g");
  fs::remove_all(root);
  EXPECT_EQ(run.status, 1);
  expectExactly(run, expected, std::size(expected));
}

// A PCM wave file: the format fields as given and a few sample bytes.
std::string waveFile(uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string data(64, '\x40');
  std::string w = "RIFF";
  // RIFF numbers are stored low byte first: 44100, which is 0xAC44, becomes 44 AC 00 00.
  const auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xff); };
  const auto u16 = [&](uint16_t v) { w += char(v & 0xff); w += char(v >> 8); };
  // The RIFF size counts what follows it: 4 for WAVE, 8 + 16 for the format chunk, 8 for the data
  // header and 64 sample bytes, 100 in all. The file itself is 108 bytes long.
  u32(uint32_t(4 + 8 + 16 + 8 + data.size()));
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  // Bytes per second and bytes per frame follow from the other fields: 44100 Hz, 2 channels and 16
  // bits give 176400 and 4. Twelve bits in one channel give 12 / 8 = 1 by whole-number division.
  u32(rate * channels * bits / 8);
  u16(uint16_t(channels * bits / 8));
  u16(bits);
  w += "data";
  u32(uint32_t(data.size()));
  return w + data;
}

// Level data is shown escaped, never as the raw bytes (an escape sequence
// in a host name would act on the terminal), and sound messages are held
// to what the game's sound output plays.
TEST(KorvaneCheck, EscapesLevelBytesAndHoldsSoundsToWhatTheGamePlays) {
  ASSERT_TRUE(checkerBuilt());
  const fs::path root = fs::temp_directory_path() / ("kvcheck-bytes-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path m = root / "m";
  writeLevel(m, "one");
  writeText(m / "LevelList.txt", "1\none\n");
  // The literal is split after \x9b because a hex escape takes in all hex digits that follow, and
  // the 2 would become part of it.
  writeText(m / "one" / "targetlist.txt", "2\n1 bank\n1 \x1b]0;owned\x07\x9b" "2J\n");
  const struct {
    const char* file;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
  } sounds[] = {{"good.wav", 1, 8000, 8}, {"stereo.wav", 2, 44100, 16}, {"mute.wav", 0, 8000, 8},
                {"twelve.wav", 1, 8000, 12}, {"still.wav", 1, 0, 8}, {"fast.wav", 1, 400000, 16}};
  std::string pm = std::to_string(std::size(sounds)) + "\n";
  for (const auto& sound : sounds) {
    writeText(m / "one" / "pm" / sound.file, waveFile(sound.channels, sound.rate, sound.bits));
    pm += std::string("0 5 ") + sound.file + "\n";
  }
  writeText(m / "one" / "pm_list.txt", pm + "0\n0\n0\n");
  // The host name is expected in two findings at the same line, both in escaped form; a single
  // entry would leave the second over as unexpected.
  const Finding expected[] = {
      {"m/one/targetlist.txt:3: error", "\\x1b]0;owned\\x07\\x9b2J"},
      {"m/one/targetlist.txt:3: error", "\\x1b]0;owned\\x07\\x9b2J"},
      {"m/one/pm_list.txt:4: error", "mute.wav is a sound the game cannot play (format 1, 0 channel(s), 8 bits, 8000 Hz)"},
      {"m/one/pm_list.txt:5: error", "twelve.wav is a sound the game cannot play"},
      {"m/one/pm_list.txt:6: error", "still.wav is a sound the game cannot play"},
      {"m/one/pm_list.txt:7: error", "fast.wav is a sound the game cannot play"},
  };
  const CheckerRun run = runChecker(root.string(), "m");
  fs::remove_all(root);
  EXPECT_EQ(run.status, 1);
  // Printable ASCII runs from 0x20 to 0x7e. Where char is signed, a byte such as 0x9b is negative
  // and fails the lower bound; where it is unsigned it fails the upper.
  for (const std::string& line : run.lines)
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte " << int(static_cast<unsigned char>(c));
  expectExactly(run, expected, std::size(expected));
}

// The checker keeps no log: a game's "Korvane.log" where it runs stays as
// it was, however much the game's readers it runs would log.
TEST(KorvaneCheck, LeavesTheLogOfTheFolderItRunsIn) {
  ASSERT_TRUE(checkerBuilt());
  const fs::path root = fs::temp_directory_path() / ("kvcheck-log-" + std::to_string(::getpid()));
  fs::remove_all(root);
  writeLevel(root / "m", "one");
  writeText(root / "m" / "LevelList.txt", "1\none\n");
  writeText(root / "Korvane.log", "the game's own log\n");
  const CheckerRun run = runChecker(root.string(), "m");
  std::ifstream log(root / "Korvane.log");
  // The extra parentheses keep this from being read as a function declaration. The log has to be
  // read before remove_all takes it away.
  const std::string kept((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  fs::remove_all(root);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(kept, "the game's own log\n");
}

TEST(KorvaneCheck, ScrambleGivesTheFormTheHostLoaderReads) {
  ASSERT_TRUE(checkerBuilt());
  const CheckerRun run = runChecker(".", "--scramble lantern7");
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  ASSERT_EQ(run.lines[0].compare(0, 3, "XEC"), 0);
  char stored[64];
  // scramblePassword works in place, so the text after the XEC prefix is copied into a buffer it
  // can change.
  std::snprintf(stored, sizeof stored, "%s", run.lines[0].c_str() + 3);
  // Applying the scramble a second time has to give back the password, so one function serves both
  // directions.
  scramblePassword(stored);
  EXPECT_STREQ(stored, "lantern7");

  // Without arguments the run ends with 2, apart from 0 for a good folder and 1 for errors found.
  EXPECT_EQ(runChecker(".", "").status, 2);
}

}  // namespace
