// What a level's end clears and its start resets, in one place: the level
// manager's own lists and windows, and the session's level part.
#include "console/gvWindow.h"
#include "engine/Input.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

void UGameLevelManager::clearLevel(LevelSession& session) {
  releaseWindows();
  // The command line must not echo into a window that is gone.
  commandLine.setEchoWindow(nullptr);
  session.level.traceTimer.stop();
  session.level.crackJob.makeIdle();
  session.level.decryptJob.makeIdle();
  commandLine.commandWords.clear();
  commandLine.hostWords.clear();
  session.kept.bounceCount = 0;
}

void UGameLevelManager::resetConsoleState(LevelSession& session) {
  if (traceWindow != nullptr) traceWindow->print("%s", "trace monitor  : idle");
  if (crackerWindow != nullptr) crackerWindow->print("%s", "cracker        : idle");

  // Every per-level value, in one assignment; the session's kept part and
  // the world loaded for this level stay.
  session.level = {};
  localFileCount = 0;
  // Nothing typed in the level before, or on the screens between, reaches
  // this one: a half-typed line would be prefixed to the first command.
  commandLine.clearLine();
  emptyKeyQueue();
}
