// What a level's end clears and its start resets, in one place: the level
// manager's own jobs and lists, and the console, tick, trace and message
// state of the simulation.
#include "commands/ConsoleState.h"
#include "console/gvWindow.h"
#include "engine/Input.h"
#include "simulation/LevelTickState.h"
#include "simulation/PrivateMessages.h"
#include "simulation/TraceState.h"
#include "world/UGameLevelManager.h"

void UGameLevelManager::clearLevel() {
  releaseWindows();
  // The command line must not echo into a window that is gone.
  commandLine.setEchoWindow(nullptr);
  traceTimer.stop();
  crackJob.makeIdle();
  decryptJob.makeIdle();
  commandLine.commandWords.clear();
  commandLine.hostWords.clear();
  gConsole.bounceCount = 0;
}

void UGameLevelManager::resetConsoleState() {
  if (traceWindow != nullptr) traceWindow->print("%s", "trace monitor  : idle");
  if (crackerWindow != nullptr) crackerWindow->print("%s", "cracker        : idle");

  // Every per-level part, each by one assignment that keeps only what its
  // struct names as kept.
  static_cast<LevelRunState&>(*this) = LevelRunState{};
  gConsole.levelStart();
  gLevelTick.levelStart();
  gTrace.levelStart();
  gMessagePaging.levelStart();
  // Nothing typed in the level before, or on the screens between, reaches
  // this one: a half-typed line would be prefixed to the first command.
  commandLine.clearLine();
  emptyKeyQueue();
}
