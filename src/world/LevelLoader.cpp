// UGameLevelManager::LoadLevel: one level folder into
// the running world. Level files are written by hand, so every count is
// bounded by its table and a missing file leaves an empty but playable part.
#include <cstdio>
#include <cstring>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/DataFile.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "engine/Settings.h"
#include "world/DataPaths.h"
#include "world/TextRead.h"
#include "world/LevelRules.h"
#include "world/UGameLevelManager.h"
#include "world/ValueRanges.h"
#include "world/formats/LevelIni.h"
#include "world/formats/TargetList.h"

namespace {

// Reads a table's count: a missing or negative count is 0; a count above
// the table's capacity is cut to it and the cut logged. Returns the count
// the file declared (at least 0) so the caller can skip dropped entries.
int32_t readCount(FILE* file, int32_t capacity, const char* what, int32_t* kept) {
  // A file that declares 40 entries for a table of 32 gives kept 32 and returns 40, with 8 logged
  // as dropped. The caller has to read past those 8 if more data follows them.
  int32_t declared = 0;
  if (!readInt32(file, &declared) || declared < 0) declared = 0;
  *kept = declared < capacity ? declared : capacity;
  if (declared > capacity)
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - %d %s dropped, the table holds %d", declared - capacity,
                    what, capacity);
  return declared;
}

// The level's own files are refused, like a host's, when a link leads them
// out of the level folder (a levelintro.txt linked to /etc/passwd would
// show that file as the briefing).
bool leavesTheLevel(const char* path) {
  // levelPath with an empty name gives the folder itself. Only the outside verdict counts here: a
  // file that is missing isn't refused, so the code that opens it can report it in its own way.
  char folder[1024];
  formatText(folder, sizeof folder, "%s", levelPath(""));
  return checkLevelFile(path, folder) == LEVEL_FILE_OUTSIDE;
}

// openTextFile for a file of the level: also null, with its note, when the
// file leads outside the level folder.
FILE* openLevelText(const char* file, const char** note) {
  char path[1024];  // a copy: leavesTheLevel reuses the path builder's buffer
  formatText(path, sizeof path, "%s", levelPath(file));
  // The check comes before the opening, so a refused file is not opened at all. The callers put
  // the note into their log line, which then tells a refusal from other failures.
  if (leavesTheLevel(path)) {
    *note = " (it leads outside the level folder)";
    return nullptr;
  }
  return openTextFile(path, note);
}

}  // namespace

void UGameLevelManager::createWindows() {
  // Has to come first, because the loop below overwrites the window pointers.
  releaseWindows();
  // Holds the addresses of the members so that one loop can fill them. A window used by the create
  // calls below must be in this list, or be made separately like the two intro windows further
  // down.
  gvWindow** const constructed[] = {
      &backgroundWindow, &scanWindow,  &transferWindow,  &iconWindow,          &crackerWindow,  &traceWindow,
      &targetMapWindow,  &consoleWindow, &infoWindow,    &exitWindow,          &pausedWindow,   &quickHelpWindow,
      &levelIntroWindow, &goalsWindow, &messageCounterWindow, &messageWindow, &playWindow,
  };
  for (gvWindow** window : constructed) *window = new gvWindow(device);

  // Skin pictures: copied, since the skin path builder reuses its buffer.
  char background[1024], exitPicture[1024], pausedPicture[1024], popup[1024], targetMap[1024];
  formatText(background, sizeof background, "%s", skinPath("skin_background.bmp"));
  formatText(exitPicture, sizeof exitPicture, "%s", skinPath("skin_exit.bmp"));
  formatText(pausedPicture, sizeof pausedPicture, "%s", skinPath("skin_paused.bmp"));
  formatText(popup, sizeof popup, "%s", skinPath("skin_popup.bmp"));
  formatText(targetMap, sizeof targetMap, "%s", levelPath("targetmap.bmp"));
  // Decided before the window is created: a refused map gives the window no picture, but the
  // window itself still exists for the rest of the game to use.
  const bool mapRefused = leavesTheLevel(targetMap);
  if (mapRefused)
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - %s refused, it leads outside the level folder", targetMap);

  backgroundWindow->create(0, 0, 800, 600, background);
  scanWindow->create(10, 175, 252, 228, nullptr);
  transferWindow->create(295, 160, 275, 145, nullptr);
  iconWindow->create(300, 50, 64, 64, kIconIdle);
  colourActivityIcon();
  crackerWindow->create(365, 40, 200, 30, nullptr);
  traceWindow->create(365, 55, 200, 30, nullptr);
  targetMapWindow->create(7, 50, 273, 135, mapRefused ? nullptr : targetMap);
  infoWindow->create(590, 325, 210, 275, nullptr);
  messageCounterWindow->create(590, 277, 170, 50, nullptr);
  messageWindow->create(590, 32, 210, 255, nullptr);
  consoleWindow->create(10, 325, 560, 265, nullptr);
  exitWindow->create(200, 200, 400, 200, exitPicture);
  pausedWindow->create(200, 200, 400, 200, pausedPicture);
  quickHelpWindow->create(100, 100, 600, 400, popup);
  quickHelpWindow->setTextArea(115, 145, 580, 400);
  levelIntroWindow->create(100, 100, 600, 400, popup);
  levelIntroWindow->setTextArea(115, 120, 580, 400);
  goalsWindow->create(100, 100, 600, 400, popup);
  goalsWindow->setTextArea(115, 120, 580, 400);
  // What a screen reader is given: the console line by line, the scan and
  // the private message shown whenever they change.
  consoleWindow->mirror = gvWindow::kMirrorLines;
  scanWindow->mirror = gvWindow::kMirrorPage;
  messageWindow->mirror = gvWindow::kMirrorPage;

  introBackgroundWindow = new gvWindow(device);
  introTextWindow = new gvWindow(device);
  introTextWindow->create(85, 95, 630, 420, nullptr);
  introTextWindow->mirror = gvWindow::kMirrorPage;  // the briefing, read before the level starts

  char intro[1024];
  formatText(intro, sizeof intro, "%s", levelPath("levelintro.txt"));
  // One verdict serves both windows that show the briefing, the intro text and the level's popup.
  // When it is refused, both stay without that text and loading goes on.
  const bool introRefused = leavesTheLevel(intro);
  if (introRefused)
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - %s refused, it leads outside the level folder", intro);
  if (!introRefused) introTextWindow->displayFile(intro, 1);
  quickHelpWindow->displayFile("kvn-resources/quickhelp.txt", 1);
  if (!introRefused) levelIntroWindow->displayFile(intro, 1);

  introBackgroundWindow->create(0, 0, 800, 600, kPictureIntro);
}

void UGameLevelManager::loadTargetList() {
  // Set before the file is opened, so a level without a list has no hosts, even though records of
  // an earlier level may still be allocated.
  hostCount = 0;

  const char* note = "";
  FILE* file = openLevelText("targetlist.txt", &note);
  if (file == nullptr) {
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - no targetlist.txt%s, the level has no hosts.", note);
    return;
  }
  // Seeded once for the list and before the first host.load() below.
  gvTargetHost::seedRandomPasswords(static_cast<uint32_t>(getTimeMs()));
  int32_t capacity = 0;
  const int32_t declared = readCount(file, kMaxHosts, "hosts", &capacity);
  // A host record is large (its table of files): make only as many as the
  // file holds entries, whatever count it declares.
  const long entriesStart = std::ftell(file);
  // This first pass only counts the entries that can be read, up to the table's capacity; its
  // names are thrown away. A file that declares 40 hosts but holds 3 gets 3 records. The second
  // pass reads the same entries again from entriesStart.
  int32_t entries = 0;
  for (int32_t listed = 0; entries < capacity; ++entries) {
    char name[128];
    if (!readTargetEntry(file, &listed, name, sizeof name)) break;
  }
  // If the file can't be wound back, the entries can't be read a second time from their start.
  // With entries at 0 the second pass stores no host.
  if (entriesStart < 0 || std::fseek(file, entriesStart, SEEK_SET) != 0) entries = 0;
  // The array is kept between levels and replaced only when it is too small or absent; hostRecords
  // remembers its allocated size. With 10 records in place, a level of 4 hosts resets the first 4
  // and leaves the others unused beyond hostCount.
  if (entries > hostRecords || hosts == nullptr) {
    delete[] hosts;
    hosts = entries > 0 ? new gvTargetHost[entries] : nullptr;
    hostRecords = entries;
  } else {
    for (int32_t i = 0; i < entries; ++i) hosts[i] = gvTargetHost();
  }
  for (int32_t i = 0; i < declared; ++i) {
    int32_t listed = 0;
    char name[128];
    if (!readTargetEntry(file, &listed, name, sizeof name)) {
      // An end among the entries beyond the capacity isn't logged, since readCount has already
      // reported those as dropped.
      if (i < capacity)
        gLevelLog.print("\nUGameLevelManager::LoadLevel() - targetlist.txt ends after %d hosts", hostCount);
      break;
    }
    // i counts the entries of the list and hostCount the hosts taken. They drift apart when a name
    // is refused, and hostCount as the index keeps the table without gaps.
    if (i >= capacity || hostCount >= entries) continue;
    if (!hostNameAcceptable(name)) {  // the name is also a folder: it may not lead out of the level
      gLevelLog.print("\nUGameLevelManager::LoadLevel() - host %s refused, a host name may not hold \"/\", \"\\\" or \"..\"",
                      name);
      continue;
    }
    gvTargetHost& host = hosts[hostCount];
    // Copies as many bytes as the host's field holds, so the local name buffer must be at least
    // that large. The name and the listed flag are set before load(), which gets no arguments and
    // has only the record to go by.
    std::memcpy(host.name, name, sizeof host.name);
    host.listed = listed;
    host.load();
    // Raised before the progress is reported: with 4 entries the first host reports 250 + 500 * 1
    // / 4 = 375 and the fourth 750. entries can't be 0 in that division, because the capacity test
    // above has then already skipped the entry.
    ++hostCount;
    if (listed == 1) commandLine.hostWords.add(host.name);
    // The hosts are most of a big level's load: the second quarter to the
    // last but one.
    reportLoad(250 + 500 * hostCount / entries);
  }
  std::fclose(file);
}

void UGameLevelManager::reportLoad(int32_t permille) {
  // The callback is optional; a load without one runs the same and reports nothing.
  if (loadProgress.report != nullptr) loadProgress.report(loadProgress.user, permille);
}

void UGameLevelManager::loadPrivateMessages() {
  // The four counts are cleared before the file is opened, so a level without a list doesn't keep
  // the messages of the previous one.
  timedMessageCount = uploadMessageCount = deleteMessageCount = playerFileMessageCount = 0;
  const char* note = "";
  FILE* file = openLevelText("pm_list.txt", &note);
  if (file == nullptr) {
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - no pm_list.txt%s, the level has no private messages.", note);
    return;
  }
  char pmFolder[1024];
  // Both folders are needed at the same time, and levelPath would overwrite the first result with
  // the second, so each is copied.
  formatText(pmFolder, sizeof pmFolder, "%s", levelPath("pm"));
  char levelFolder[1024];
  formatText(levelFolder, sizeof levelFolder, "%s", levelPath(""));

  // One row describes one section of the file: its log texts, the table and count it fills, and
  // the shape of its entries. The rows must stand in the order of the sections in the file, since
  // the loop reads straight through.
  struct Section {
    const char* countLine;
    const char* what;
    PrivateMessage* table;
    int32_t* count;
    int words;  // 0 = minutes, seconds and message file
  };
  const Section sections[] = {
      {"\nUGameLevelManager::LoadLevel() - %d timed messages", "timed messages", timedMessages, &timedMessageCount, 0},
      {"\nUGameLevelManager::LoadLevel() - %d file upload messages", "file upload messages", uploadMessages,
       &uploadMessageCount, 3},
      {"\nUGameLevelManager::LoadLevel() - %d file deleted messages", "file deleted messages", deleteMessages,
       &deleteMessageCount, 3},
      {"\nUGameLevelManager::LoadLevel() - %d player file messages", "player file messages", playerFileMessages,
       &playerFileMessageCount, 2},
  };

  // Once an entry can't be read, the position in the file no longer means anything. The sections
  // that follow then count as 0, though each still logs its count line.
  bool fileEnded = false;
  for (const Section& section : sections) {
    int32_t capacity = 0;
    const int32_t declared = fileEnded ? 0 : readCount(file, kMaxPendingMessages, section.what, &capacity);
    gLevelLog.print(section.countLine, declared);
    for (int32_t i = 0; i < declared && !fileEnded; ++i) {
      PrivateMessage entry;
      char messageFile[1024] = {};
      int64_t minutes = 0, seconds = 0;
      bool ok;
      if (section.words == 0) {
        // The reads stop at the first that fails and run in the file's order. A number outside the
        // permitted range is still a number here; it is brought into range further down, which is
        // why 64-bit variables receive it.
        ok = readNumber(file, &minutes) != NumberScan::NotANumber &&
             readNumber(file, &seconds) != NumberScan::NotANumber && readWord(file, messageFile, sizeof messageFile);
      } else if (section.words == 3) {
        ok = readWord(file, entry.fileName, sizeof entry.fileName) &&
             readWord(file, entry.hostName, sizeof entry.hostName) && readWord(file, messageFile, sizeof messageFile);
      } else {
        ok = readWord(file, entry.fileName, sizeof entry.fileName) && readWord(file, messageFile, sizeof messageFile);
      }
      if (!ok) {
        gLevelLog.print("\nUGameLevelManager::LoadLevel() - pm_list.txt ends inside the %s", section.what);
        fileEnded = true;
        break;
      }
      // Entries beyond the capacity are read first and dropped only here; otherwise the next
      // section would take one of them for its count.
      if (i >= capacity) continue;
      if (section.words == 0) {
        const char* where = "UGameLevelManager::LoadLevel() - pm_list.txt";
        entry.minutes = keepInRange(minutes, kMessageMinutesRange, gLevelLog, where, "message minutes");
        entry.seconds = keepInRange(seconds, kMessageSecondsRange, gLevelLog, where, "message seconds");
      }
      formatText(entry.path, sizeof entry.path, "%s/%s", pmFolder, messageFile);
      // A message may be missing until it is shown, but never lead out of
      // the level, by its name or by a link.
      const LevelFileCheck check =
          messagePathStaysInLevel(messageFile) ? checkLevelFile(entry.path, levelFolder) : LEVEL_FILE_OUTSIDE;
      // The name is judged before the file system is asked, so a name that leads out is refused
      // whether or not such a file exists.
      if (check != LEVEL_FILE_OK && check != LEVEL_FILE_MISSING) {
        gLevelLog.print("\nUGameLevelManager::LoadLevel() - message %s refused, it %s", messageFile,
                        check == LEVEL_FILE_OUTSIDE ? "leads outside the level folder" : "is not a regular file");
        continue;
      }
      entry.delivered = 0;
      // Stored at the section's own count, not at i. If the second of three entries is refused,
      // the third lands at index 1.
      section.table[(*section.count)++] = entry;
      gLevelLog.print("\nUGameLevelManager::LoadLevel() - %s", entry.path);
    }
  }
  std::fclose(file);
}

void UGameLevelManager::loadGoals() {
  const char* note = "";
  FILE* file = openLevelText("goallist.txt", &note);
  if (file == nullptr) {
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - no goallist.txt%s, the level has no goals.", note);
    return;
  }
  char line[1024];
  int32_t declared = 0;
  // Starts from the present goal, which LoadLevel has set to 0, so a first line without a number
  // leaves no money to earn.
  int64_t money = moneyGoal;
  if (readLine(file, line, sizeof line)) scanNumber(line, &money);
  moneyGoal = keepInRange(money, kMoneyRange, gLevelLog, "UGameLevelManager::LoadLevel() - goallist.txt", "money goal");
  if (readLine(file, line, sizeof line)) scanInt32(line, &declared);
  if (declared < 0) declared = 0;
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - loading level goals.");
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - %d goals. %d money needed", declared, moneyGoal);
  if (declared > kMaxGoals) {
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - %d goals dropped, the table holds %d", declared - kMaxGoals,
                    kMaxGoals);
    // Cutting the count is enough here: the goals are the last thing in this file, so the surplus
    // lines can stay unread, unlike in the message list.
    declared = kMaxGoals;
  }

  // A goal takes three lines: the items, then the title, then the detail.
  for (int32_t i = 0; i < declared; ++i) {
    if (!readLine(file, line, sizeof line)) {
      gLevelLog.print("\nUGameLevelManager::LoadLevel() - goallist.txt ends after %d goals", goalCount);
      break;
    }
    LevelGoal& goal = goals[goalCount];
    // Clears what an earlier level left in this slot before the line is taken apart.
    goal = LevelGoal();
    int wordsEnd = 0;
    // %n stores how many characters the two words took and isn't counted in the result, hence the
    // 2. For "a.txt host 3" wordsEnd is 10, and the number is read from " 3". With fewer than two
    // words the second test isn't reached.
    if (std::sscanf(line, "%1023s %1023s%n", goal.fileName, goal.hostName, &wordsEnd) != 2 ||
        !scanInt32(line + wordsEnd, &goal.kind)) {
      // The goal is kept in spite of its bad line: its title and detail still have to be read, or
      // the next goal would start on the wrong line.
      goal.kind = GOAL_NONE;
      gLevelLog.print("\nUGameLevelManager::LoadLevel() - goal %d has fewer than three items, it can not be met",
                      i + 1);
    }
    readLine(file, goal.title, sizeof goal.title);
    readLine(file, goal.detail, sizeof goal.detail);
    ++goalCount;
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - Goal no : %d", goalCount);
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - %s", goal.title);
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - %s", goal.detail);
  }
  std::fclose(file);
}

void UGameLevelManager::loadLevelSettings() {
  const char* note = "";
  FILE* file = openLevelText("level.ini", &note);
  if (file == nullptr) {
    gLevelLog.print("\nUGameLevelManager::LoadLevel() - no level.ini file%s, using defaults.", note);
    // Added to what the player already holds, not set as a new balance.
    player.balance += kLevelIniMissingBonus;
    return;
  }
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - loading [level.ini]");
  applyLevelIni(readLevelIni(file), player, gLevelLog, "UGameLevelManager::LoadLevel() - level.ini");
  std::fclose(file);
}

void UGameLevelManager::LoadLevel(const char* levelName) {
  if (levelName == nullptr) levelName = "";
  gLevelLog.print("\nUGameLevelManager::LoadLevel() ------------------------------------------");
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - start loading level : [%s]", levelName);
  // Has to precede the loading steps below, since levelPath builds its paths from this folder.
  setLevelFolder(levelName);
  // Every file of the level is checked against its folder, resolved once.
  char levelFolder[1024];
  formatText(levelFolder, sizeof levelFolder, "%s", levelPath(""));
  // Not used by name again, but it lives until this function returns and so covers the loading
  // functions called below. An unnamed temporary would end on this line.
  const LevelFolderScope folderScope(levelFolder);

  // The windows come first because the command line is given the console window as its echo window
  // below.
  createWindows();
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - all windows created.");
  // The marks rise through the load: 250 here, up to 750 from the hosts, 875 after the messages
  // and 1000 at the end. A level without hosts goes from 250 straight to 875.
  reportLoad(250);

  char prompt[CommandLine::kLineSize + 16];
  formatText(prompt, sizeof prompt, "[%s@localhost]", gSettings.playerName);
  commandLine.setPrompt(prompt);
  commandLine.setEchoWindow(consoleWindow);
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - player console created.");
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - loading targetlist.");

  loadTargetList();
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - targetlist loaded.");
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - loading private messages.");
  loadPrivateMessages();
  reportLoad(875);

  inboxCount = 0;
  // No message is selected while the inbox is empty; 0 would already be the index of a first one.
  inboxCurrent = -1;
  // loadGoals adds to goalCount and returns early when there is no file, so both values must be
  // cleared here, or the goals of the last level would stay in force.
  goalCount = 0;
  moneyGoal = 0;
  loadGoals();
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - level goals loaded.");
  gLevelLog.print("\nUGameLevelManager::LoadLevel() - level loaded.");

  fillCommandWords();
  loadLevelSettings();
  reportLoad(1000);
}

