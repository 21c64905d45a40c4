#include "simulation/Goals.h"

#include <cstdio>
#include <cstring>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/LogFile.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

// Relies on the GOAL_ values running without gaps between these two; a kind outside them counts as
// met.
bool isKnownKind(int32_t kind) { return kind >= GOAL_FILE_ON_HOST && kind <= GOAL_HOST_EMPTY; }

bool playerHoldsFile(const UGameLevelManager& level, const char* name) {
  for (int32_t i = 0; i < level.localFileCount; ++i) {
    if (std::strcmp(level.localFiles[i].name, name) == 0) return true;
  }
  return false;
}

}  // namespace

bool goalHolds(UGameLevelManager& level, const LevelGoal& goal) {
  if (!isKnownKind(goal.kind)) return true;
  // Tested before the host look-up, because this kind needs no host.
  if (goal.kind == GOAL_PLAYER_FILE) return playerHoldsFile(level, goal.fileName);

  const int32_t index = level.FindHost(goal.hostName, goal.hostIndex);
  // Without this a missing host would pass for a deleted file.
  if (index < 0) return false;
  const gvTargetHost& host = level.hosts[index];
  switch (goal.kind) {
    case GOAL_FILE_ON_HOST: return host.findFile(goal.fileName) >= 0;
    case GOAL_FILE_DELETED: return host.findFile(goal.fileName) < 0;
    case GOAL_HOST_HACKED: return host.isHacked();
    case GOAL_HOST_EMPTY: return host.fileCount == 0;
    default: return true;
  }
}

bool allGoalsHold(UGameLevelManager& level) {
  // Every goal is looked at, so each malformed one is logged every frame.
  bool all = level.player.balance >= level.moneyGoal;
  for (int32_t i = 0; i < level.goalCount; ++i) {
    if (!goalHolds(level, level.goals[i])) all = false;
  }
  return all;
}

namespace {

// The failed screen's line that says why, in the order the loss is tested.
void describeLoss(LevelSession& session, UGameLevelManager& level) {
  const TraceTimer& trace = session.level.traceTimer;
  if (session.level.traced == 1) {
    if (trace.host >= 0 && trace.host < level.hostCount) {
      const char* before = trace.owner == CMD_CRACK     ? "the password was found"
                           : trace.owner == CMD_DECRYPT ? "the key was decrypted"
                                                        : "you logged out";
      std::snprintf(session.level.lossReason, sizeof session.level.lossReason,
                    "Traced by %.60s : its trace countdown ran out before %s.", level.hosts[trace.host].name,
                    before);
    } else {
      std::snprintf(session.level.lossReason, sizeof session.level.lossReason, "Traced : the trace countdown ran out.");
    }
  } else if (level.player.balance < 1) {
    std::snprintf(session.level.lossReason, sizeof session.level.lossReason,
                  "Your account reached %d $ : every minute of a mission costs 10 $.", level.player.balance);
  } else {
    std::snprintf(session.level.lossReason, sizeof session.level.lossReason,
                  "Traced by the global trace : the hosts' logs filled the bar. Delete them with killtrace.");
  }
}

}  // namespace

int UGameLevelManager::levelLost(LevelSession& session) {
  if (session.level.traced == 1 || player.balance < 1 || session.level.trace.globalTrace >= 2000.0f) {
    describeLoss(session, *this);
    session.level.traced = 0;
    gLevelLog.print("\nUGameLevelManager::levelLost() - player lost!");
    return 1;
  }
  return 0;
}

namespace {

constexpr int32_t kExitWaitMs = 20000;

// The seconds of the exit wait that the console announces: the whole wait,
// half of it and each of the last five. A line every second would push the
// player's own output off the console.
bool announced(int32_t seconds) { return seconds == 20 || seconds == 10 || seconds <= 5; }

// The console counts the exit wait down, so a player typing during it
// knows the level is about to end. The line takes the row the command line
// is echoed on (the echo comes back on the next row in the same frame's
// tick), so a half-typed command is not left behind as a stray row.
void showExitCountdown(LevelSession& session, gvWindow* console) {
  const int32_t waited = getTimeMs() - session.level.console.levelExitTime;
  const int32_t left = (kExitWaitMs - waited + 999) / 1000;
  if (left < 1 || left > kExitWaitMs / 1000) return;
  const int32_t shown = session.level.console.exitSecondsShown;
  if (shown != 0 && left >= shown) return;
  // Due when the next announced second has been reached (a long frame may
  // have passed it: the line then says what is really left).
  int32_t due = shown == 0 ? kExitWaitMs / 1000 : shown - 1;
  while (due > 0 && !announced(due)) --due;
  if (left > due) return;
  session.level.console.exitSecondsShown = left;
  if (console != nullptr) console->print("\rleaving in %d s\n", left);
}

}  // namespace

int UGameLevelManager::levelFinished(LevelSession& session) {
  const bool all = allGoalsHold(*this);
  if (all && session.level.console.levelExitPending == 0) {
    session.level.console.levelExitPending = 1;
    session.level.console.levelExitTime = getTimeMs();
    gLevelLog.print("\nUGameLevelManager::levelFinished() - all goals completed at : %d", session.level.console.levelExitTime);
    consoleWindow->clear();
    consoleWindow->print("\n\nMission accomplished. Exiting in 20 seconds. Please wait...\n\n");
    showExitCountdown(session, consoleWindow);
    return 0;
  }
  if (session.level.console.levelExitPending != 1) return 0;
  // Once scheduled, nothing cancels the exit.
  if (getTimeMs() - session.level.console.levelExitTime > kExitWaitMs) {
    gLevelLog.print("\nUGameLevelManager::levelFinished() - level exited at : %d", getTimeMs());
    return 1;
  }
  showExitCountdown(session, consoleWindow);
  return 0;
}

// Rewritten every frame while the overlay is open.
void UGameLevelManager::goalsOverlayStep() {
  UGameLevelManager& level = *this;
  gvWindow& window = *level.goalsWindow;
  window.clear();
  window.print("\nMission goals : \n");
  // A money goal of 0 holds from the start: it is no goal to show.
  if (level.moneyGoal > 0) {
    window.print(level.player.balance >= level.moneyGoal ? "\n [X] Get $%d in your account"
                                                  : "\n [ ] Get $%d in your account",
                 level.moneyGoal);
  }
  for (int32_t i = 0; i < level.goalCount; ++i) {
    const LevelGoal& goal = level.goals[i];
    // A record of an unknown kind gets no mark and shows as plain text.
    if (isKnownKind(goal.kind)) window.print(goalHolds(level, goal) ? "\n [X] " : "\n [ ] ");
    // Passed as an argument so that a percent sign in the title is not read as a format.
    window.print("%s", goal.title);
    window.print("\n     %s", goal.detail);
  }
}
