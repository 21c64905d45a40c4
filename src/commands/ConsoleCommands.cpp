// The housekeeping commands: wiping a place's files, the two help pages,
// clearing the console, and the developers' shortcut to the next mission.
#include "commands/CommandHandlers.h"
#include "commands/CommandIds.h"
#include "world/LevelSession.h"
#include "commands/FileHelpers.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "world/UGameLevelManager.h"

void cmdRehash(UGameLevelManager& level, const char*) {
  gvWindow& console = *level.consoleWindow;
  gSession.level.console.currentCommand = 0;
  if (consoleIsConnected()) {
    gvTargetHost& host = level.hosts[gSession.level.console.selectedHost];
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

void cmdHelp(UGameLevelManager& level, const char*) {
  gSession.level.console.currentCommand = 0;
  level.consoleWindow->print("\n");
  level.consoleWindow->displayFile("kvn-resources/console.txt", 0);
}

void cmdBounceHelp(UGameLevelManager& level, const char*) {
  gSession.level.console.currentCommand = 0;
  level.consoleWindow->print("\n");
  level.consoleWindow->displayFile("kvn-resources/bouncehelp.txt", 0);
}

void cmdClear(UGameLevelManager& level, const char*) {
  gSession.level.console.currentCommand = 0;
  level.consoleWindow->clear();
}

void cmdHiddenExit(UGameLevelManager& level, const char*) {
  level.consoleWindow->print("\n> opening a time vortex to the next mission ... in 20 seconds.");
  gSession.level.console.levelExitPending = 1;
  gSession.level.console.levelExitTime = getTimeMs();
  gSession.level.console.exitSecondsShown = 0;  // the countdown starts again from 20
  // currentCommand keeps 666 until the next level resets the console.
}
