// The housekeeping commands: wiping a place's files, the two help pages,
// clearing the console, and the developers' shortcut to the next mission.
#include "commands/CommandHandlers.h"
#include "commands/FileHelpers.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

void cmdRehash(LevelSession& session, UGameLevelManager& level, const char*) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  if (consoleIsConnected(session)) {
    gvTargetHost& host = level.hosts[session.level.console.selectedHost];
    if (host.isPublic != 0) {
      console.print("\n> error : can't rehash public hosts!");
      return;
    }
    host.fileCount = 0;
    // Only the player's own files are left to complete.
    WordList& words = level.commandLine.fileWords;
    words.clear();
    words.addNames(level.localFiles, level.localFileCount);
    console.print("\n> %s rehashed!", host.name);
    return;
  }
  level.localFileCount = 0;
  level.commandLine.fileWords.clear();
  console.print("\n> localhost rehashed!");
}

void cmdHelp(LevelSession& session, UGameLevelManager& level, const char*) {
  session.level.console.currentCommand = 0;
  level.consoleWindow->print("\n");
  level.consoleWindow->displayFile("kvn-resources/console.txt", 0);
}

void cmdBounceHelp(LevelSession& session, UGameLevelManager& level, const char*) {
  session.level.console.currentCommand = 0;
  level.consoleWindow->print("\n");
  level.consoleWindow->displayFile("kvn-resources/bouncehelp.txt", 0);
}

void cmdClear(LevelSession& session, UGameLevelManager& level, const char*) {
  session.level.console.currentCommand = 0;
  level.consoleWindow->clear();
}

void cmdHiddenExit(LevelSession& session, UGameLevelManager& level, const char*) {
  level.consoleWindow->print("\n> opening a time vortex to the next mission ... in 20 seconds.");
  session.level.console.levelExitPending = 1;
  session.level.console.levelExitTime = getTimeMs();
  session.level.console.exitSecondsShown = 0;  // the countdown starts again from 20
  // currentCommand keeps 666 until the next level resets the console.
}
