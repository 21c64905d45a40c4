// One level folder: the host list and every host, the private messages, the
// goals, the level settings and the pictures, and whether the level can be
// won at all. The level is also loaded with the game's own loader, and the
// checks that need the game's view (files found, passwords made, goals read)
// use what it loaded.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Checks.h"
#include "FileAccess.h"
#include "GameRules.h"
#include "Report.h"
#include "TextScan.h"
#include "engine/Settings.h"
#include "platform/platform.h"
#include "world/AttackSpeeds.h"
#include "world/LevelRules.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"
#include "world/ValueRanges.h"
#include "world/WorldRecords.h"
#include "world/formats/LevelIni.h"
#include "world/formats/MapMarkers.h"
#include "world/formats/SystemDef.h"

namespace fs = std::filesystem;

namespace check {

namespace {

// Where the markers can be seen: the target map window, in screen pixels.
constexpr int kMapLeft = kTargetMapLeft, kMapTop = kTargetMapTop;
// The right and bottom edges are the last pixels inside the map, hence the - 1: a map starting at
// 10 and 100 pixels wide ends at 109. onTheMap compares with <=, so the edge pixels count as on
// the map.
constexpr int kMapRight = kTargetMapLeft + kTargetMapWidth - 1, kMapBottom = kTargetMapTop + kTargetMapHeight - 1;

// Takes 64-bit coordinates because callers add a marker offset to a number read from a level file.
// A file value of 2147483647 plus an offset would overflow an int32_t, so callers widen before
// adding.
bool onTheMap(int64_t x, int64_t y) { return x >= kMapLeft && x <= kMapRight && y >= kMapTop && y <= kMapBottom; }
constexpr int kPlayWidth = 560, kPlayHeight = 260;  // the play window of ".kvml" pictures

// What checkTargetList and checkSystemDef learn about a host's place in the files. checkHosts
// needs it because the game's own host records are checked there and the reports must point at a
// line.
struct HostEntry {
  std::string name;
  int line = 0;           // its line in targetlist.txt
  int typeLine = 0;       // lines of system.def items, 0 when not read
  // Stays 0 when system.def was not read as far as the password. checkHosts then skips the
  // password and key checks for this host.
  int passwordLine = 0;
  // Set only after all the numbers of system.def have been read, so one bad number leaves it 0 and
  // the key check is skipped.
  int keyLine = 0;
};

// The state the checks share. checkLevel fills refused first, then sets game; collectTextWords
// fills textWords, checkTargetList fills hosts and checkRepository fills repository. The message
// and goal checks read these sets, so they must run last.
struct Level {
  std::string mission, name, dir;
  // Not owned: a unique_ptr in checkLevel holds the object, and the pointer is good only while
  // checkLevel runs.
  UGameLevelManager* game = nullptr;
  // Entry i is paired with game->hosts[i] by checkHosts, so an entry the game refuses must not be
  // added here, and one it loads must not be left out.
  std::vector<HostEntry> hosts;       // targetlist.txt entries the game loads
  std::set<std::string> repository;   // files recv can hand out
  std::set<std::string> textWords;    // every word of the level's texts (passwords a player can read)
  // Filled in checkLevel before the other checks run. Checks of such a file return at once, since
  // its problem has already been reported.
  std::set<std::string> refused;      // the level's own files the game refuses (linked out of the level)

  std::string file(const std::string& name) const { return dir + "/" + name; }
  // Gives the first match, so when two hosts share a name the second is not found by it. Returns
  // -1 when the game loaded no host of that name.
  int hostIndex(const std::string& name) const {
    for (int i = 0; i < game->hostCount; ++i)
      if (name == game->hosts[i].name) return i;
    return -1;
  }
  // Asks the game's loaded file tables, not the disk: a file lying in a host's folder that the
  // game did not take into its table does not count.
  bool anyHostHas(const std::string& file) const {
    for (int i = 0; i < game->hostCount; ++i)
      if (game->hosts[i].findFile(file.c_str()) >= 0) return true;
    return false;
  }
};

bool pictureLoads(const std::string& path, int width, int height, int* code) {
  // One 32-bit value per pixel, thrown away after the test. The cast comes before the
  // multiplication so that the product is computed as size_t.
  std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(width) * height]);
  *code = 0;
  // Only a result of 1 counts as loaded. The code left by the loader is for the caller's message
  // and has meaning only after a failure.
  return platform::loadPictureScaled(path.c_str(), width, height, pixels.get(), code) == 1;
}

// A number the game cuts to its range on load: reported with the value the
// game plays with instead.
void checkRange(const std::string& path, int line, int32_t value, ValueRange range, const char* what) {
  // Only reports; the caller's value is not changed. With a range of 1 to 9, a value of 12 is
  // reported as played with 9 and a value of -3 as played with 1. Callers that go on calculating
  // with the number must cut it themselves, as checkGoals does with the money goal.
  if (inRange(value, range)) return;
  const int32_t kept = value < range.low ? range.low : range.high;
  warning(path, line, "%s: %d lies outside %d to %d, the game uses %d", what, value, range.low, range.high, kept);
}

// What is wrong with a level file the game refuses, as the rest of a
// sentence ("the file ...").
const char* refusal(LevelFileCheck check) {
  // Meant for refused files only: callers must rule out LEVEL_FILE_OK and LEVEL_FILE_MISSING
  // first, because anything but LEVEL_FILE_OUTSIDE gets the second wording.
  return check == LEVEL_FILE_OUTSIDE ? "leads outside the level folder" : "is not a regular file";
}

// Looks for ".kvml" anywhere in the name and minds upper and lower case: "a.kvml.txt" counts as a
// picture, "a.KVML" does not.
bool isPicture(const std::string& name) { return name.find(".kvml") != std::string::npos; }

// Splits the text at white space only. Punctuation stays part of a word, so "secret," is stored
// with its comma and does not match a password "secret" in canEnter.
void collectWords(const std::string& file, std::set<std::string>& words) {
  std::string text;
  const Read result = readText(file, text);
  if (result != Read::Ok && result != Read::TooLarge) return;  // the file's own check reports it
  size_t at = 0;
  while ((at = text.find_first_not_of(" \t\r\n\v\f", at)) != std::string::npos) {
    const size_t end = text.find_first_of(" \t\r\n\v\f", at);
    // For a word that runs to the end of the text, end is npos. The length is then larger than
    // what is left, which substr cuts to the end of the text, and the next search from npos finds
    // nothing and ends the loop.
    words.insert(text.substr(at, end - at));
    at = end;
  }
}

// Every word of the level's texts, from the files a player can read: the
// level folder's text files, a few folders deep, links not followed.
void collectTextWords(Level& level) {
  constexpr int kMaxDepth = 4;
  // Only files with one of the text extensions count towards this limit, so a folder full of
  // pictures does not use it up.
  constexpr size_t kMaxFiles = 2000;
  size_t files = 0;
  std::error_code ec;
  // The error_code forms keep the walk from throwing. A folder that cannot be opened gives an
  // iterator equal to end, and a failed step sets ec; either way the loop stops and the words
  // found so far are kept.
  fs::recursive_directory_iterator it(level.dir, ec), end;
  for (; !ec && it != end && files < kMaxFiles; it.increment(ec)) {
    // Entries directly in the level folder have depth 0. Folders met at depth 4 are not entered,
    // so files up to four folders down are read.
    if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
    // Separate from ec, because a type that cannot be read should skip one entry and not end the
    // whole walk.
    std::error_code typeError;
    // is_regular_file looks through a link at its target, so a link to a text file would pass
    // without the second test.
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    const std::string ext = it->path().extension().string();
    if (ext == ".txt" || ext == ".pm" || ext == ".log" || ext == ".cfg") {
      ++files;
      collectWords(it->path().string(), level.textWords);
    }
  }
}

// Reports a count against the capacity of its table; returns the count the
// game keeps.
int32_t checkCount(const std::string& path, int line, int32_t count, int32_t capacity, const char* what) {
  // With a capacity of 20, a count of 25 is an error and returns 20, -1 is an error and returns 0,
  // and 20 itself passes. Callers use the result to leave out entries beyond the table.
  if (count < 0) {
    error(path, line, "the number of %s is negative", what);
    return 0;
  }
  if (count > capacity) {
    error(path, line, "%d %s listed, the game holds %d", count, what, capacity);
    return capacity;
  }
  return count;
}

// Reports a name that the player cannot enter after command.
void checkTyping(const UGameLevelManager& game, const char* command, const std::string& name, const WordList* files,
                 const std::string& path, int line, const char* what) {
  // Filled in by canType and used only in the message for a name that cannot be typed.
  char bad = 0;
  // The result depends on the command as well as the name, because both go on the same line. files
  // is the list Tab can complete from, or null for a command checked without one.
  const Typing result = canType(game, command, name, files, &bad);
  if (result == Typing::TooLong) {
    error(path, line, "%s \"%s\" is too long to type: \"%s %s\" does not fit the 57-character command line", what,
          name.c_str(), command, name.c_str());
  } else if (result == Typing::Untypeable) {
    error(path, line, "%s \"%s\" cannot be typed at the console (no key gives '%c')", what, name.c_str(), bad);
  }
}

// ------------------------------------------------------------ hosts

void checkSystemDef(HostEntry& host, const std::string& path) {
  // Reads the words in file order: type, password, then the numbers. Each early return leaves the
  // line fields after that point in host at 0, and checkHosts takes 0 as not read.
  TextScan scan;
  if (!scan.open(path)) return;
  Item type;
  if (!scan.word(type)) {
    error(path, 1, "system.def is empty");
    return;
  }
  // Recorded before the keyword test: an unknown type is an error but does not stop the rest of
  // the file from being checked.
  host.typeLine = type.line;
  bool known = false;
  for (const char* keyword : kHostTypeKeywords) known = known || type.text == keyword;
  if (!known)
    error(path, type.line,
          "unknown host type \"%s\" (NORMAL, ATM, E-COMMERCE, FIREWALL, PPP, PROXY or ROUTER)", type.text.c_str());

  Item password;
  if (!scan.word(password)) {
    error(path, scan.currentLine(), "the file ends where the password should be");
    return;
  }
  host.passwordLine = password.line;
  if (password.text.size() > 127) error(path, password.line, "the password is longer than 127 characters");

  // These names must stay in the order of the kDef indexes, since the loop stores number i in
  // values[i] and the checks below fetch it as values[kDefMoney] and so on.
  static const char* const kNumbers[kSystemDefNumberCount] = {
      "the key size", "the host's money", "the trace time", "the map x position", "the map y position"};
  int32_t values[kSystemDefNumberCount] = {};
  int lines[kSystemDefNumberCount] = {};
  for (int i = 0; i < kSystemDefNumberCount; ++i) {
    // The numbers are known by position alone, so after one that cannot be read the following ones
    // can no longer be matched to their meaning.
    if (!scan.number(kNumbers[i], &values[i], &lines[i])) return;
  }
  host.keyLine = lines[kDefKeyBits];
  if (values[kDefKeyBits] < 0) error(path, lines[kDefKeyBits], "the key size is negative");
  checkRange(path, lines[kDefMoney], values[kDefMoney], kMoneyRange, "the host's money");
  checkRange(path, lines[kDefTraceTime], values[kDefTraceTime], kTraceSecondsRange, "the trace time in seconds");
  // The file holds the position before the marker offset is added. The test uses the sum, while
  // the message shows the file's own numbers, which are the ones to edit.
  const int32_t fileX = values[kDefMapX], fileY = values[kDefMapY];
  if (!onTheMap(int64_t{fileX} + kHostMarkerOffsetX, int64_t{fileY} + kHostMarkerOffsetY))
    warning(path, lines[kDefMapX], "the marker at %d %d lies off the target map (x 0 to %d, y 0 to %d)", fileX, fileY,
            kMapRight - kHostMarkerOffsetX, kMapBottom - kHostMarkerOffsetY);
  Item extra;
  if (scan.word(extra)) warning(path, extra.line, "\"%s\" and what follows is ignored", extra.text.c_str());
}

// Reads the host list as pairs of listed flag and name, and runs checkSystemDef on each host with
// a usable definition. The entries it stores must follow the game's host order, which checkHosts
// relies on.
void checkTargetList(Level& level) {
  if (level.refused.count("targetlist.txt") != 0) return;
  const std::string path = level.file("targetlist.txt");
  TextScan scan;
  if (!scan.open(path)) return;  // reported with the required files
  int32_t declared = 0;
  int countLine = 1;
  if (!scan.number("the number of hosts", &declared, &countLine)) return;
  const int32_t kept = checkCount(path, countLine, declared, kMaxHosts, "hosts");
  if (declared == 0) error(path, countLine, "the level has no host");

  // Maps each name to the line where it was first listed, for the message about duplicates.
  std::map<std::string, int> seen;
  int present = 0;
  // Runs to the end of the file and not for the declared number of hosts, so that both surplus and
  // absent entries can be reported. With 3 declared and 5 present, the fourth and fifth are each
  // named in a warning.
  while (!scan.atEnd()) {
    int32_t listed = 0;
    int line = 0;
    if (!scan.number("a host's listed flag", &listed, &line)) return;
    Item name;
    if (!scan.word(name)) {
      error(path, line, "a listed flag without a host name");
      return;
    }
    ++present;
    if (present > declared) {
      warning(path, name.line, "host \"%s\" lies past the %d hosts listed and is not loaded", name.text.c_str(),
              declared);
      continue;
    }
    // Declared, but past the table's capacity: checkCount has already reported that. The entry is
    // still counted, so the comparison after the loop stays right.
    if (present > kept) continue;
    if (listed != 0 && listed != 1)
      warning(path, line, "listed flag %d: only 1 shows the host from the start", listed);
    if (name.text.size() > 127) error(path, name.line, "host name longer than 127 characters");
    // The game reads at most 127 characters of a name, and refuses the host
    // when what it read could lead out of the level folder.
    if (!hostNameAcceptable(name.text.substr(0, 127).c_str())) {
      error(path, name.line, "host name \"%s\" holds \"/\", \"\\\" or \"..\": the game refuses the host",
            name.text.c_str());
      // Left out of level.hosts, since the game has no such host either; adding it would shift the
      // pairing with game->hosts for the hosts after it.
      continue;
    }
    // A duplicate is reported but still stored below, because it takes up a place in the game's
    // host table.
    if (seen.count(name.text) != 0)
      error(path, name.line, "host \"%s\" is listed twice (first on line %d); only the first can be reached",
            name.text.c_str(), seen[name.text]);
    // emplace leaves an existing entry alone, so a third listing of a name is still compared with
    // the first.
    seen.emplace(name.text, name.line);

    HostEntry host;
    host.name = name.text;
    host.line = name.line;
    const std::string folder = level.file(name.text);
    const LevelFileCheck definition = checkLevelFile((folder + "/system.def").c_str(), level.dir.c_str());
    // This case must come first: the folder test below uses the full name, so a name that gets cut
    // would be judged by the wrong folder.
    if (name.text.size() > 127) {
      // the folder the game looks for has the cut name: reported above
    } else if (!isFolder(folder)) {
      error(path, name.line, "host \"%s\" has no folder %s", name.text.c_str(), displayPath(folder).c_str());
    } else if (definition == LEVEL_FILE_MISSING) {
      error(path, name.line, "host \"%s\" has no system.def", name.text.c_str());
    } else if (definition != LEVEL_FILE_OK) {
      error(folder + "/system.def", 0, "system.def %s: the game refuses it and makes a plain host",
            refusal(definition));
    } else {
      checkSystemDef(host, folder + "/system.def");
    }
    // Stored even without a usable system.def, so that the indexes stay in step. Its passwordLine
    // is then 0, which makes checkHosts pass over the password and key.
    level.hosts.push_back(host);
  }
  if (present < declared) error(path, countLine, "%d hosts listed but only %d entries present", declared, present);
}

// Needs the game loaded, checkTargetList done and the best software already bought, because
// crackSeconds and decryptSeconds work from the game's state. The two version numbers passed in
// appear only in the messages.
void checkHosts(Level& level, int bestCracker, int bestDecrypter) {
  UGameLevelManager& game = *level.game;
  // The smaller of the two counts, so that neither list is read past its end should they differ in
  // length.
  const int n = std::min<int>(game.hostCount, static_cast<int>(level.hosts.size()));
  for (int i = 0; i < n; ++i) {
    const HostEntry& entry = level.hosts[i];
    gvTargetHost& host = game.hosts[i];
    const std::string listPath = level.file("targetlist.txt");
    const std::string defPath = level.file(entry.name + "/system.def");

    checkTyping(game, "connect", entry.name, nullptr, listPath, entry.line, "host name");

    // Files: the game keeps 50; each name must be typeable with Tab over
    // the host's files, and pictures must load.
    const fs::path files = fs::path(level.file(entry.name) + "/files");
    bool more = false;
    // more tells that the folder holds further names than were returned; the message then says
    // "over" in front of the count.
    const std::vector<std::string> onDisk = folderNames(files.string(), &more);
    if (onDisk.size() > static_cast<size_t>(kMaxHostFiles))
      error(listPath, entry.line, "host \"%s\" has %s%zu files, the game keeps the first %d", entry.name.c_str(),
            more ? "over " : "", onDisk.size(), kMaxHostFiles);
    // Goes over the names on disk, because a file the game refuses does not appear in its table
    // and would be missed there.
    for (const std::string& name : onDisk) {
      const std::string filePath = files.string() + "/" + name;
      const LevelFileCheck check = checkLevelFile(filePath.c_str(), level.dir.c_str());
      if (check != LEVEL_FILE_OK && check != LEVEL_FILE_MISSING)
        error(filePath, 0, "the file %s: the game does not list it", refusal(check));
    }
    // The host's own message files, read in play.
    for (const char* message : {"msg_hacked.pm", "msg_trashed.pm", "msg_connect.pm"}) {
      const std::string messagePath = level.file(entry.name + "/" + message);
      const LevelFileCheck check = checkLevelFile(messagePath.c_str(), level.dir.c_str());
      // A host need not have these messages, so a missing one is no error; only a file that is
      // present but refused is reported.
      if (check != LEVEL_FILE_OK && check != LEVEL_FILE_MISSING)
        error(messagePath, 0, "the message %s: the game never shows it", refusal(check));
    }
    // The list is filled with all of the host's names before the first one is checked, as what Tab
    // offers for a name depends on the others beside it. It is freed before the continue below, so
    // leaving the loop body early there does not leak it.
    WordList* fileWords = new WordList();
    for (int f = 0; f < host.fileCount; ++f) fileWords->add(host.files[f].name);
    for (int f = 0; f < host.fileCount; ++f) {
      const std::string name = host.files[f].name;
      const std::string filePath = files.string() + "/" + name;
      // The command is part of what must be typed: "play" is one letter longer than "cat" and
      // leaves a picture's name that much less room.
      checkTyping(game, isPicture(name) ? "play" : "cat", name, fileWords, filePath, 0, "file name");
      int code = 0;
      if (isPicture(name) && !pictureLoads(filePath, kPlayWidth, kPlayHeight, &code))
        error(filePath, 0, "the .kvml picture does not load (error %d)", code);
    }
    delete fileWords;

    if (entry.passwordLine == 0) continue;  // system.def missing or short: reported
    // Measured on the password the game loaded, not on the word in the file, since that is what
    // the cracker has to deal with.
    const size_t length = std::strlen(host.password);
    // The tests form one chain, so a host gets at most one password report. The length comes first
    // and crackSeconds last, so it is asked only about a closed host whose password is not empty
    // and fits the cracker.
    if (length > static_cast<size_t>(PasswordCrackJob::kMaxPassword)) {
      error(defPath, entry.passwordLine,
            "the password is %zu characters long; the cracker holds %d (only login can open the host)", length,
            PasswordCrackJob::kMaxPassword);
    } else if (host.password[0] == '\0' && !host.passwordCracked) {
      error(defPath, entry.passwordLine, "the password is empty: the host can never be cracked or logged into");
    } else if (!host.passwordCracked && crackSeconds(game, i) < 0) {
      // A negative time from crackSeconds means the trace ends first. It is only a warning, and
      // canEnter still counts such a host as one that can be entered.
      warning(defPath, entry.passwordLine,
              "a %zu-character password cannot be cracked within the %d-second trace, even with cracker v%d", length,
              kCrackTraceSeconds, bestCracker);
    }
    // Separate from the password chain, as a host can have both problems. A key size of 0 means
    // there is nothing to decrypt here.
    if (entry.keyLine != 0 && host.keyBits > 0 && decryptSeconds(game, i) < 0)
      warning(defPath, entry.keyLine,
              "a %d-bit key cannot be decrypted within the %d-second trace, even with decrypter v%d", host.keyBits,
              kDecryptTraceSeconds, bestDecrypter);
  }
}

// ------------------------------------------------------------ repository and pictures

void checkRepository(Level& level) {
  // Must run before checkMessages and checkGoals, which look names up in level.repository.
  const std::string folder = level.file("file.repository");
  for (const std::string& name : folderNames(folder)) {
    const std::string path = folder + "/" + name;
    // Added before the checks and whatever their outcome: a name that is awkward to type or a
    // broken picture is still a file the level provides, so messages and goals that name it are
    // not reported a second time.
    level.repository.insert(name);
    checkTyping(*level.game, "recv", name, nullptr, path, 0, "file name");
    int code = 0;
    if (isPicture(name) && isRegularFile(path) && !pictureLoads(path, kPlayWidth, kPlayHeight, &code))
      error(path, 0, "the .kvml picture does not load (error %d)", code);
  }
}

void checkTargetMap(const Level& level) {
  if (level.refused.count("targetmap.bmp") != 0) return;
  const std::string path = level.file("targetmap.bmp");
  const Kind kind = kindOf(path);
  // A level may do without its own target map, so a missing file is no error.
  if (kind == Kind::Missing) return;
  int code = 0;
  if (kind != Kind::Regular) {
    error(path, 0, "the target map is not a regular file");
  } else if (!pictureLoads(path, kTargetMapWidth, kTargetMapHeight, &code))
    error(path, 0, "the target map picture does not load (error %d)", code);
}

// ------------------------------------------------------------ messages

void checkMessageFile(const Level& level, const std::string& path, int line, const std::string& file) {
  // The tests go from the name to the contents, and each stops at the first problem: the path as
  // written, then where the file really lies, then whether it exists, then whether a sound can be
  // played.
  const std::string message = level.file("pm/" + file);
  if (!messagePathStaysInLevel(file.c_str())) {
    error(path, line, "message path \"%s\" leads outside the level folder: the game refuses it", file.c_str());
    return;
  }
  // Looks at the file on disk, which the test of the written path cannot do: a harmless-looking
  // name may be a link that leads out of the level. A missing file passes here and is caught by
  // the next test.
  const LevelFileCheck check = checkLevelFile(message.c_str(), level.dir.c_str());
  if (check != LEVEL_FILE_OK && check != LEVEL_FILE_MISSING) {
    error(path, line, "message file %s %s: the game refuses it", displayPath(message).c_str(), refusal(check));
    return;
  }
  if (!isRegularFile(message)) {
    error(path, line, "message file %s does not exist", displayPath(message).c_str());
    return;
  }
  // The size test keeps size() - 4 from wrapping round on a short string. The comparison minds
  // case, so a name ending in ".WAV" is not examined as a sound.
  if (message.size() >= 4 && message.compare(message.size() - 4, 4, ".wav") == 0) {
    // An empty text means the sound has no problem. Inside this block the variable hides the
    // function refusal().
    const std::string refusal = soundRefusal(message);
    if (!refusal.empty()) error(path, line, "the sound message %s %s", displayPath(message).c_str(), refusal.c_str());
  }
}

void checkHostName(const Level& level, const std::string& path, int line, const std::string& host) {
  if (level.hostIndex(host) < 0) error(path, line, "host \"%s\" is not a host of this level", host.c_str());
}

// Needs level.repository filled. checkGoals calls it after making the same test itself, so that an
// unknown file gets the same message from a goal as from a message list.
void checkFileName(const Level& level, const std::string& path, int line, const std::string& file) {
  if (!level.anyHostHas(file) && level.repository.count(file) == 0)
    error(path, line, "file \"%s\" is on no host of this level and not in its file.repository", file.c_str());
}

// Reads four sections in a fixed order, each a count followed by its entries. Nothing marks where
// a section begins, so a wrong count shifts all that follows, and the check gives up at the first
// entry it cannot read.
void checkMessages(Level& level) {
  const std::string path = level.file("pm_list.txt");
  TextScan scan;
  if (!scan.open(path)) return;
  static const char* const kSections[] = {"timed messages", "file upload messages", "file deleted messages",
                                          "player file messages"};
  for (int section = 0; section < 4; ++section) {
    int32_t declared = 0;
    int countLine = 0;
    if (!scan.number(section == 0 ? "the number of timed messages" : "the number of messages", &declared,
                     &countLine))
      return;
    // The kept count is not used: entries past the table must still be read to reach the next
    // section's count. A negative count makes the loop below run zero times.
    checkCount(path, countLine, declared, kMaxPendingMessages, kSections[section]);
    for (int32_t i = 0; i < declared; ++i) {
      // Timed entries are minutes, seconds and message; upload and delete entries are file, host
      // and message; player file entries are just file and message, which leaves item[2] unused.
      const int words = section == 3 ? 2 : 3;
      Item item[3];
      for (int w = 0; w < words; ++w) {
        if (!scan.word(item[w])) {
          // i is the number of complete entries: if 3 are declared and the file ends inside the
          // second, the report says only 1 is present.
          error(path, countLine, "%d %s listed but only %d present", declared, kSections[section], i);
          return;
        }
      }
      const int line = item[0].line;
      for (int w = 0; w < words; ++w)
        if (item[w].text.size() > 1023)
          error(path, item[w].line, "a word longer than 1023 characters is cut by the game");
      if (section == 0) {
        int32_t minutes = 0, seconds = 0;
        for (int w = 0; w < 2; ++w) {
          int32_t v = 0;
          const Number result = parseNumber(item[w].text, &v);
          if (result != Number::Ok) {
            error(path, item[w].line, "the %s of a timed message must be a whole number, found \"%s\"",
                  w == 0 ? "minutes" : "seconds", item[w].text.c_str());
            // A word where a number belongs may mean the entries are out of step, so checking
            // further would only pile up misleading reports.
            return;
          }
          (w == 0 ? minutes : seconds) = v;
        }
        // One negative part is enough for this warning, even if the other part is positive.
        if (minutes < 0 || seconds < 0) warning(path, line, "a negative time: the message arrives at once");
        checkRange(path, item[0].line, minutes, kMessageMinutesRange, "the minutes of a timed message");
        checkRange(path, item[1].line, seconds, kMessageSecondsRange, "the seconds of a timed message");
        checkMessageFile(level, path, item[2].line, item[2].text);
      } else if (section == 3) {
        checkFileName(level, path, line, item[0].text);
        checkMessageFile(level, path, item[1].line, item[1].text);
      } else {
        checkHostName(level, path, item[1].line, item[1].text);
        checkFileName(level, path, line, item[0].text);
        checkMessageFile(level, path, item[2].line, item[2].text);
      }
    }
  }
  Item extra;
  if (scan.word(extra)) warning(path, extra.line, "\"%s\" and what follows is ignored", extra.text.c_str());
}

// ------------------------------------------------------------ level settings

struct LevelStart {
  // While false, the starting balance is unknown to this check, and checkGoals does not judge
  // whether the money goal can be reached.
  bool balanceSet = false;
  int32_t balance = 0;
};

// Returns the starting balance for checkGoals. Each early return hands back whatever settings
// holds by then, which before the end of the loop is "no balance set".
LevelStart checkLevelIni(const Level& level) {
  LevelStart settings;
  if (level.refused.count("level.ini") != 0) return settings;
  const std::string path = level.file("level.ini");
  TextScan scan;
  if (!scan.open(path)) return settings;
  // Not initialised: only the first read elements hold anything, so each use after the loop must
  // first test read against its index.
  int32_t values[kLevelIniValueCount];
  int lines[kLevelIniValueCount];
  int read = 0;
  // The file may stop early. The values it leaves out are not checked, and read ends up as the
  // number of values present.
  for (; read < kLevelIniValueCount && !scan.atEnd(); ++read) {
    const LevelIniValue& value = kLevelIniValues[read];
    if (!scan.number(value.what, &values[read], &lines[read])) return settings;
    const int32_t v = values[read];
    // This value stands for leaving a setting as it is, so it must be skipped before the range
    // tests, which could otherwise report it.
    if (v == kLevelIniKeep) continue;
    if (value.storeVersion && !inRange(v, value.range)) {
      warning(path, lines[read], "%s %d: the store sells versions %d to %d, the game uses %d", value.what, v,
              value.range.low, value.range.high, v < value.range.low ? value.range.low : value.range.high);
    } else if (read != kIniBalance || v >= 1) {  // a starting balance below 1 is an error of its own
      checkRange(path, lines[read], v, value.range, value.what);
    }
  }
  if (read > kIniBalance && values[kIniBalance] != kLevelIniKeep) {
    settings.balanceSet = true;
    // Only the upper end is cut. A balance below 1 is kept as written; it gets its own error just
    // below.
    settings.balance = values[kIniBalance] > kMoneyRange.high ? kMoneyRange.high : values[kIniBalance];
    if (values[kIniBalance] < 1)
      error(path, lines[kIniBalance], "a starting balance below 1 loses the level in its first frame");
  }
  // A marker position can be judged only when the file gives both coordinates; if either is left
  // as it is, the final position is not known here.
  if (read > kIniMapY && values[kIniMapX] != kLevelIniKeep && values[kIniMapY] != kLevelIniKeep) {
    const int64_t x = int64_t{values[kIniMapX]} + kLevelIniValues[kIniMapX].offset;
    const int64_t y = int64_t{values[kIniMapY]} + kLevelIniValues[kIniMapY].offset;
    if (!onTheMap(x, y))
      warning(path, lines[kIniMapX], "the player's marker at %d %d lies off the target map", values[kIniMapX],
              values[kIniMapY]);
  }
  Item extra;
  if (scan.word(extra)) warning(path, extra.line, "\"%s\" and what follows is ignored", extra.text.c_str());
  return settings;
}

// ------------------------------------------------------------ goals and winning

// Whether a host can be entered: its password is open, can be cracked, or
// can be read somewhere in the level's texts for login.
bool canEnter(const Level& level, int index) {
  const gvTargetHost& host = level.game->hosts[index];
  if (host.passwordCracked) return true;
  // An empty password on a closed host can neither be cracked nor given at login. It must be
  // tested before the length, or its length of 0 would pass as short enough.
  if (host.password[0] == '\0') return false;
  // Length alone decides here, not the time cracking takes, so that a goal is called impossible
  // only when no way in exists.
  if (std::strlen(host.password) <= static_cast<size_t>(PasswordCrackJob::kMaxPassword)) return true;
  // Too long for the cracker, so login is the only way in. The password has to stand as a whole
  // word, without punctuation attached, in one of the texts read by collectTextWords.
  return level.textWords.count(host.password) != 0;
}

// A file in the repository can be fetched without entering a host. Otherwise a single host that
// holds it and can be entered is enough.
bool canObtain(const Level& level, const std::string& file) {
  if (level.repository.count(file) != 0) return true;
  for (int i = 0; i < level.game->hostCount; ++i)
    if (level.game->hosts[i].findFile(file.c_str()) >= 0 && canEnter(level, i)) return true;
  return false;
}

// Checks the form of the goal file and then whether the goals can be met, using the loaded game's
// hosts and goals. It depends on textWords and repository being filled, through canEnter and
// canObtain.
void checkGoals(Level& level, const LevelStart& settings) {
  const std::string path = level.file("goallist.txt");
  TextScan scan;
  if (!scan.open(path)) return;
  UGameLevelManager& game = *level.game;
  Item line;
  int32_t money = 0, declared = 0;
  int moneyLine = 1, countLine = 2;
  for (int i = 0; i < 2; ++i) {
    // This file is read by lines, unlike the others, because titles and details contain spaces.
    if (!scan.line(line)) {
      error(path, scan.currentLine(), "the file ends where %s should be", i == 0 ? "the money goal" : "the number of goals");
      return;
    }
    // Only the part before the first blank must be a number: "5000 dollars" is read as 5000.
    // Without a blank the whole line is taken.
    const std::string first = line.text.substr(0, line.text.find_first_of(" \t"));
    int32_t value = 0;
    if (parseNumber(first, &value) != Number::Ok) {
      error(path, line.line, "%s must be a whole number, found \"%s\"", i == 0 ? "the money goal" : "the number of goals",
            line.text.c_str());
      return;
    }
    (i == 0 ? money : declared) = value;
    (i == 0 ? moneyLine : countLine) = line.line;
  }
  const int32_t kept = checkCount(path, countLine, declared, kMaxGoals, "goals");
  if (money < 0) warning(path, moneyLine, "a negative money goal always holds");
  if (money > kMoneyRange.high) {
    checkRange(path, moneyLine, money, kMoneyRange, "the money goal");
    // The goal is cut as the game cuts it, so the comparison with the reachable money below uses
    // the sum that is really asked for.
    money = kMoneyRange.high;
  }
  if (declared == 0 && money <= 0)
    warning(path, countLine, "the level has no goal: it is won in its first frame");

  // The money goal: the player's starting balance (when level.ini fixes it)
  // and the money of every host that can be entered.
  if (settings.balanceSet) {
    // Summed in 64 bits, as several host balances can exceed an int32_t together. With a start of
    // 500, an open host holding 300 and a closed one holding 900, the sum is 800, and a goal of
    // 1000 is reported as out of reach.
    int64_t reachable = settings.balance;
    for (int i = 0; i < game.hostCount; ++i)
      if (canEnter(level, i) && game.hosts[i].hostBalance > 0) reachable += game.hosts[i].hostBalance;
    if (reachable < money)
      error(path, moneyLine,
            "the level can never be won: the money goal of $%d is more than the $%lld the player can gather", money,
            static_cast<long long>(reachable));
  }

  struct Wanted {
    int32_t kind;
    std::string host, file;
    int line;
  };
  std::vector<Wanted> wanted;  // goals that ask something of a host
  // Runs to the declared count and not to kept, so that missing lines are found even past the end
  // of the game's table.
  for (int32_t g = 0; g < declared; ++g) {
    Item a, b, c;
    if (!scan.line(a)) {
      error(path, countLine, "%d goals listed but only %d present", declared, g);
      return;
    }
    // The detail line is read only if there was a title line, so c is not filled unless a and b
    // are.
    const bool hasTitle = scan.line(b);
    const bool hasDetail = hasTitle && scan.line(c);
    if (!hasDetail) {
      error(path, a.line, "goal %d needs three lines (file host kind, title, detail)", g + 1);
      // The broken goal counts as present: if the second of 3 goals lacks its detail line, the
      // file gets both the three-line error and "3 goals listed but only 2 present". For the last
      // goal the first error says enough.
      if (g + 1 < declared) error(path, countLine, "%d goals listed but only %d present", declared, g + 1);
      return;
    }
    for (const Item* text : {&a, &b, &c})
      if (text->text.size() > 1023) warning(path, text->line, "the game keeps only the first 1023 characters of a line");
    // Past the table only the form of the lines is checked; this must come before game.goals[g] is
    // touched.
    if (g >= kept) continue;
    const LevelGoal& goal = game.goals[g];
    char file[1024] = {}, host[1024] = {}, kindText[1024] = {};
    // The width of 1023 leaves room for the closing zero in each buffer. An empty line gives a
    // negative result, which also falls under the test for fewer than three items.
    const int items = std::sscanf(a.text.c_str(), "%1023s %1023s %1023s", file, host, kindText);
    int32_t kind = 0;
    if (items < 3) {
      error(path, a.line, "a goal line holds a file name, a host name and a kind (use - for a word not needed)");
      continue;
    }
    // Relies on the goal kinds being consecutive from GOAL_FILE_ON_HOST to GOAL_HOST_EMPTY; a new
    // kind placed outside these two would be reported as unknown.
    if (parseNumber(kindText, &kind) != Number::Ok || kind < GOAL_FILE_ON_HOST || kind > GOAL_HOST_EMPTY) {
      error(path, a.line, "unknown goal kind \"%s\" (1 file on host, 2 file deleted, 3 file obtained, 4 host hacked, "
            "5 host emptied)", kindText);
      continue;
    }
    // Taken from the loaded goal and not from the words just scanned, so the checks below use the
    // names the game will compare with.
    const std::string fileName = goal.fileName, hostName = goal.hostName;
    // Handled before the host lookup, because this kind asks nothing of a host and its host word
    // may be a "-".
    if (kind == GOAL_PLAYER_FILE) {
      if (!level.anyHostHas(fileName) && level.repository.count(fileName) == 0) {
        checkFileName(level, path, a.line, fileName);
      } else if (!canObtain(level, fileName)) {
        error(path, a.line, "the level can never be won: no host holding \"%s\" can be entered", fileName.c_str());
      }
      continue;
    }
    const int index = level.hostIndex(hostName);
    if (index < 0) {
      checkHostName(level, path, a.line, hostName);
      continue;
    }
    const gvTargetHost& target = game.hosts[index];
    const bool enter = canEnter(level, index);
    // Every goal must hold at the same moment.
    for (const Wanted& other : wanted) {
      // Only goals about the same host can contradict each other. The same file may well have to
      // be deleted on one host and present on another.
      if (other.host != hostName) continue;
      // For example, one goal wants a.txt on a host and a later one wants a.txt deleted there. The
      // order of the two does not matter, but the file must be the same.
      const bool placedAndDeleted = ((kind == GOAL_FILE_ON_HOST && other.kind == GOAL_FILE_DELETED) ||
                                     (kind == GOAL_FILE_DELETED && other.kind == GOAL_FILE_ON_HOST)) &&
                                    other.file == fileName;
      // No file comparison here: an emptied host cannot hold any file, whichever one the other
      // goal names.
      const bool placedAndEmptied = (kind == GOAL_FILE_ON_HOST && other.kind == GOAL_HOST_EMPTY) ||
                                    (kind == GOAL_HOST_EMPTY && other.kind == GOAL_FILE_ON_HOST);
      if (placedAndDeleted || placedAndEmptied)
        error(path, a.line, "the level can never be won: this goal and the one on line %d can not hold together",
              other.line);
    }
    // Added after the loop, so a goal is not compared with itself and each contradictory pair is
    // reported once, at the later goal, pointing back to the earlier.
    wanted.push_back({kind, hostName, fileName, a.line});
    switch (kind) {
      case GOAL_FILE_ON_HOST:
        // The order gives one report per goal: already fulfilled, then a file that exists nowhere,
        // then one that cannot get there. Bringing a file over takes both a host that can be
        // entered and a way to obtain the file.
        if (target.findFile(fileName.c_str()) >= 0) {
          warning(path, a.line, "\"%s\" is on %s from the start: the goal always holds", fileName.c_str(),
                  hostName.c_str());
        } else if (!level.anyHostHas(fileName) && level.repository.count(fileName) == 0) {
          checkFileName(level, path, a.line, fileName);
        } else if (!enter || !canObtain(level, fileName)) {
          error(path, a.line, "the level can never be won: \"%s\" can not be brought onto %s", fileName.c_str(),
                hostName.c_str());
        }
        break;
      case GOAL_FILE_DELETED:
        if (!level.anyHostHas(fileName) && level.repository.count(fileName) == 0) {
          checkFileName(level, path, a.line, fileName);
        } else if (target.findFile(fileName.c_str()) < 0) {
          warning(path, a.line, "\"%s\" is not on %s: the goal always holds", fileName.c_str(), hostName.c_str());
        } else if (!enter) {
          error(path, a.line, "the level can never be won: %s can never be entered", hostName.c_str());
        }
        break;
      case GOAL_HOST_HACKED:
        if (!enter) error(path, a.line, "the level can never be won: %s can never be hacked", hostName.c_str());
        break;
      case GOAL_HOST_EMPTY:
        // Counts the files the game loaded for the host, so a host whose files were all refused is
        // also empty from the start.
        if (target.fileCount == 0) {
          warning(path, a.line, "%s has no files from the start: the goal always holds", hostName.c_str());
        } else if (!enter) {
          error(path, a.line, "the level can never be won: %s can never be entered", hostName.c_str());
        }
        break;
      default: break;
    }
  }
}

}  // namespace

// Checks one level from start to end. referrer is the file that names the level; a missing folder
// or required file is reported there, since there is nothing in the level to point at. The steps
// below depend on each other's results and must keep their order.
void checkLevel(const std::string& missionFolder, const std::string& name, const std::string& referrer,
                int referrerLine) {
  Level level;
  level.mission = missionFolder;
  level.name = name;
  level.dir = missionFolder + "/" + name;
  if (!isFolder(level.dir)) {
    error(referrer, referrerLine, "level folder %s does not exist", displayPath(level.dir).c_str());
    return;
  }
  // The level's own files, like a host's, may not lead out of the level.
  for (const char* own :
       {"targetlist.txt", "pm_list.txt", "goallist.txt", "level.ini", "levelintro.txt", "targetmap.bmp"}) {
    // Only files leading out of the level are sorted out here. Missing or special files are left
    // to the kindOf tests further down.
    if (checkLevelFile(level.file(own).c_str(), level.dir.c_str()) != LEVEL_FILE_OUTSIDE) continue;
    error(level.file(own), 0, "%s leads outside the level folder: the game refuses it", own);
    level.refused.insert(own);
  }
  // Becomes false when a required file is refused, missing or not a regular file. The checks that
  // need the whole level are then not run.
  bool complete = true;
  for (const char* required : {"targetlist.txt", "pm_list.txt", "goallist.txt"}) {
    if (level.refused.count(required) != 0) {
      complete = false;
      continue;
    }
    const Kind kind = kindOf(level.file(required));
    if (kind == Kind::Missing) error(referrer, referrerLine, "level %s has no %s", name.c_str(), required);
    if (kind != Kind::Regular && kind != Kind::Missing) reportUnreadable(level.file(required), Read::NotRegular);
    complete = complete && kind == Kind::Regular;
  }

  // The level as the game loads it.
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "%s", missionFolder.c_str());
  // LoadLevel is given only the level's name, so the mission folder has to be in gSettings before
  // this point.
  std::unique_ptr<UGameLevelManager> game(new UGameLevelManager(nullptr, nullptr));
  level.game = game.get();
  game->LoadLevel(name.c_str());
  LevelSession session;
  game->resetConsoleState(session);

  // Must be done before checkGoals, or canEnter would find no passwords in the texts and call
  // hosts with long passwords closed.
  collectTextWords(level);

  // The level's other own files: a special file is read as missing.
  for (const char* own : {"level.ini", "levelintro.txt"})
    if (kindOf(level.file(own)) == Kind::Other) reportUnreadable(level.file(own), Read::NotRegular);

  // Has to come before checkHosts, which pairs level.hosts with the game's hosts.
  checkTargetList(level);
  checkRepository(level);
  checkTargetMap(level);
  // Done before checkHosts so that cracking and decrypting times are judged with the best
  // software, and so that the versions read in the next call are the bought ones.
  buyBestSoftware(*game);
  checkHosts(level, game->player.passwordCrackerVersion, game->player.keyCrackerVersion);
  // Hosts, repository and map have been checked by now even in an incomplete level. Messages,
  // settings and goals are left out, since missing lists would make their findings unreliable.
  if (!complete) return;
  checkMessages(level);
  // Comes before checkGoals because the starting balance it returns decides whether the money goal
  // can be judged.
  const LevelStart settings = checkLevelIni(level);
  checkGoals(level, settings);
}

}  // namespace check
