/*
 * Prepares the states the benchmarks time by working directly on the globals gEngine, gSettings,
 * gScreen and gInput. The game folder is entered first because later paths are relative to it;
 * then the engine starts once, and one level manager serves level after level. A level name,
 * picked from the campaign or written into a generated folder, goes to startBusyLevel, which loads
 * the level, overwrites parts of its state and runs a few frames. Callers then step it with
 * levelFrame and ask levelStillRunning afterwards whether the timing counts. As the state is
 * global, starting a level replaces the one before it.
 */
#include "Scenes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commands/CommandIds.h"
#include "commands/CommandTable.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "platform/headless/headless.h"
#include "shell/GameScreen.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"
#include "simulation/Goals.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

// Must stay a whole number: levelFrame casts it for the clock but hands it to Frame as it is, so
// 16.7 would move the clock 16 ms and the frame 16.7 ms.
constexpr double kFrameMs = 16.0;

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Gives an empty string for a file that cannot be opened, so showLongestMessage counts a missing
// message as having no text.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Needs a started engine, since the first call builds the manager from gEngine.device and
// gEngine.sound. Later calls clear and return the same object, so references from earlier calls
// then see the new level.
UGameLevelManager& freshLevelManager() {
  if (gEngine.levelManager == nullptr) {
    gEngine.levelManager = new UGameLevelManager(gEngine.device, gEngine.sound);
  } else {
    gEngine.levelManager->clearLevel(gEngine.session);
  }
  return *gEngine.levelManager;
}

// The pending message with the most text, delivered so that it is shown.
void showLongestMessage(UGameLevelManager& level) {
  // The two arrays run in parallel: an entry here and its count below must keep the same position,
  // and the loop bound of 4 must match both.
  PrivateMessage* tables[] = {level.timedMessages, level.uploadMessages, level.deleteMessages,
                              level.playerFileMessages};
  const int counts[] = {level.timedMessageCount, level.uploadMessageCount, level.deleteMessageCount,
                        level.playerFileMessageCount};
  PrivateMessage longest;
  size_t most = 0;
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < counts[t]; ++i) {
      const size_t size = readText(tables[t][i].path).size();
      // The strict comparison keeps the first of equally long messages, and with most starting at
      // 0 a message without text is never chosen.
      if (size > most) {
        most = size;
        longest = tables[t][i];
      }
    }
  }
  if (most > 0) {
    // Only the copy is marked undelivered; the entry in the level's table keeps its own flag.
    longest.delivered = 0;
    level.addPrivateMessage(gEngine.session, longest);
  }
}

}  // namespace

bool enterGameFolder() {
  // The static runs chdir once and keeps its result, so a failure is final for the process too.
  static const bool entered = chdir(KORVANE_GAME_DIR) == 0;
  return entered;
}

bool engineStarted() {
  static bool started = false;
  if (!started && enterGameFolder()) {
    gEngine.Init();
    // Music off: the label shows "[music / OFF]" and no track is decoded
    // while timing (the headless sound never plays one to its end).
    gSettings.musicOn = 0;
    started = true;
  }
  return started;
}

std::string busiestCampaignLevel() {
  if (!engineStarted()) return "";
  copyText(gSettings.missionFolder, "kvn-mission");
  gEngine.readLevelList();
  std::string best;
  int bestScore = -1;
  for (int i = 0; i < gEngine.levelCount; ++i) {
    UGameLevelManager& level = freshLevelManager();
    level.LoadLevel(gEngine.levelNames[i]);
    // Hosts outweigh the rest while messages and goals together stay below 1000: 12 hosts with 30
    // others score 12030 and beat 11 hosts with 500 others at 11500. On a tie the earlier level
    // stays.
    const int score = level.hostCount * 1000 + level.timedMessageCount + level.uploadMessageCount +
                      level.deleteMessageCount + level.playerFileMessageCount + level.goalCount;
    if (score > bestScore) {
      bestScore = score;
      best = gEngine.levelNames[i];
    }
  }
  return best;
}

namespace {
// The generated mission folder goes when the benchmark ends.
struct RemovedAtExit {
  std::string folder;
  ~RemovedAtExit() {
    std::error_code ignored;
    // The error_code overload reports a failed removal in ignored instead of throwing, because an
    // exception leaving a destructor ends the program.
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};
}  // namespace

std::string writeLevelAtTheLimits(const char* levelName) {
  if (!enterGameFolder()) return "";
  static RemovedAtExit generated;
  // A writable array, because mkdtemp replaces the X characters in place with the name it created.
  char folder[] = "/tmp/korvane-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return "";
  generated.folder = folder;
  const std::string level = std::string(folder) + "/" + levelName;
  // mkdir creates one directory at a time, so each parent has to be made before its children.
  mkdir(level.c_str(), 0755);
  mkdir((level + "/pm").c_str(), 0755);
  // The first campaign level's map picture and briefing.
  writeText(level + "/targetmap.bmp", readText("kvn-mission/l01-firstlight/targetmap.bmp"));
  writeText(level + "/levelintro.txt", readText("kvn-mission/l01-firstlight/levelintro.txt"));

  constexpr int kHosts = 100, kFiles = 50, kMessages = 100, kGoals = 100;
  // Each list starts with its number of entries, so the count and the loop that writes the entries
  // use the same constant.
  std::string targets = std::to_string(kHosts) + "\n";
  for (int h = 0; h < kHosts; ++h) {
    char name[32];
    std::snprintf(name, sizeof name, "host-%03d", h);
    targets += std::string("1 ") + name + "\n";
    const std::string host = level + "/" + name;
    mkdir(host.c_str(), 0755);
    mkdir((host + "/files").c_str(), 0755);
    // Spread over the map picture (7..280 x 50..185).
    const int x = 12 + (h % 10) * 26, y = 56 + (h / 10) * 12;
    writeText(host + "/system.def", "NORMAL\nnone\n0\n0\n300\n" + std::to_string(x) + " " + std::to_string(y) + "\n");
    for (int f = 0; f < kFiles; ++f) {
      char file[64];
      std::snprintf(file, sizeof file, "/files/record-%02d.dat", f);
      writeText(host + file, "data\n");
    }
  }
  writeText(level + "/targetlist.txt", targets);

  // Timed messages far in the future; uploads of files nobody uploads;
  // deletions of files that stay; player files nobody downloads.
  std::string pm = std::to_string(kMessages) + "\n";
  for (int i = 0; i < kMessages; ++i) pm += "1440 0 timed-" + std::to_string(i) + ".pm\n";
  pm += std::to_string(kMessages) + "\n";
  for (int i = 0; i < kMessages; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "absent-%03d.txt host-%03d upload-%03d.pm\n", i, i % kHosts, i);
    pm += line;
  }
  pm += std::to_string(kMessages) + "\n";
  for (int i = 0; i < kMessages; ++i) {
    char line[96];
    // Names record-49.dat, the last file written for each host above, so the file is there and its
    // deletion stays pending.
    std::snprintf(line, sizeof line, "record-%02d.dat host-%03d delete-%03d.pm\n", kFiles - 1, i % kHosts, i);
    pm += line;
  }
  pm += std::to_string(kMessages) + "\n";
  for (int i = 0; i < kMessages; ++i) pm += "nothing-" + std::to_string(i) + ".txt player-" + std::to_string(i) + ".pm\n";
  writeText(level + "/pm_list.txt", pm);
  writeText(level + "/pm/timed-0.pm", "A message at the limits of the format.\nIt is never due.\n");

  std::string goals = "1000000000\n" + std::to_string(kGoals) + "\n";
  for (int i = 0; i < kGoals; ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "absent-%03d.txt host-%03d 1\nPlace absent-%03d.txt\non host-%03d, which never holds it\n",
                  i, i % kHosts, i, i % kHosts);
    goals += line;
  }
  writeText(level + "/goallist.txt", goals);
  return folder;
}

std::string startBusyLevel(const char* missionFolder, const char* levelName) {
  if (!engineStarted()) return "the game folder is not built";
  copyText(gSettings.missionFolder, missionFolder);
  // Set at every start because the text screen benchmark writes another colour into the same
  // settings; the SDL peer also renders its glyphs from these values.
  gSettings.textRed = 120;
  gSettings.textGreen = 230;
  gSettings.textBlue = 150;
  UGameLevelManager& level = freshLevelManager();
  level.LoadLevel(levelName);
  level.resetConsoleState(gEngine.session);
  // The last host becomes the connection's target and the ones before it form the bounce link, so
  // both roles need at least two hosts.
  if (level.hostCount < 2) return std::string("the level ") + levelName + " has fewer than two hosts";

  gScreen = Screen::Playing;
  gEngine.session.kept.levelStartSeconds = getTimeSeconds();

  // Enough money and firewall that nothing ends while timing; every host
  // known and hacked, with a long trace time.
  level.player.balance = 500000000;
  level.player.firewallVersion = 5;
  for (int i = 0; i < level.hostCount; ++i) {
    gvTargetHost& host = level.hosts[i];
    host.passwordCracked = host.keyDecrypted = 1;
    host.traceTime = 1000000;
    host.listed = 1;
    host.isPublic = 0;
  }
  const int target = level.hostCount - 1;
  // Covers the 300000000 that the transfer command below asks for.
  level.hosts[target].hostBalance = 400000000;
  if (allGoalsHold(level)) {
    // The level would end 20 s into the timing: leave the hosts named by
    // goals unhacked until some goal fails.
    for (int g = 0; g < level.goalCount && allGoalsHold(level); ++g) {
      const int host = level.FindHost(level.goals[g].hostName);
      // Clears one host at a time and tests the goals again before the next, so no more hosts than
      // needed lose their hacked state. A goal whose host is not found is passed over.
      if (host >= 0) level.hosts[host].keyDecrypted = 0;
    }
    if (allGoalsHold(level)) return "every goal of the level holds in the busy state";
  }

  for (int row = 0; row < 60; ++row) {
    level.consoleWindow->print("\n> %02d the quick brown fox jumps over the lazy dog near the relay", row);
    level.scanWindow->print("\n scan %02d : port %d open, service idle", row, 1000 + row);
  }
  showLongestMessage(level);
  // Adds hosts from 0 up to the one before the target and stops at the capacity, which keeps the
  // writes inside bounceLink when a level has more hosts than it can hold.
  for (int i = 0; i < target && gEngine.session.kept.bounceCount < SessionKept::kBounceCapacity; ++i) {
    gEngine.session.kept.bounceLink[gEngine.session.kept.bounceCount++] = i;
  }
  // The connection comes before the transfer, and both results are checked below.
  level.executeSystemCommand(gEngine.session, CMD_CONNECT, level.hosts[target].name);
  level.executeSystemCommand(gEngine.session, CMD_TRANSFER, "300000000");
  // A job without a size leaves 0 remaining here, which the check on remaining below reports as a
  // transfer that did not start.
  gEngine.session.level.transferJob.remaining = gEngine.session.level.transferJob.size / 2;  // the bar half full
  gEngine.session.level.tick.goalsOpen = 1;
  gEngine.session.level.tick.consoleFocus = 0;
  gInput.mouse.x = 140;
  gInput.mouse.y = 110;
  if (gEngine.session.level.console.connected != 1) return "the connection to the last host failed";
  if (gEngine.session.level.transferJob.remaining <= 0.0) return "the wire transfer did not start";
  // A few frames first, so that everything delivered at the start has come.
  for (int i = 0; i < 5; ++i) levelFrame();
  return levelStillRunning() ? "" : "the level ended at once";
}

void levelFrame() {
  // The clock moves before the frame runs, by the same 16 ms that Frame receives, so time read
  // from the clock and time passed as an argument agree.
  headless::advanceClockMs(static_cast<uint32_t>(kFrameMs));
  gEngine.Frame(kFrameMs);
}

// The manager stays allocated when the game goes back to the menu, so its presence alone does not
// show that a level is being played; the screen has to be tested as well.
bool levelStillRunning() { return gScreen == Screen::Playing && gEngine.levelManager != nullptr; }
