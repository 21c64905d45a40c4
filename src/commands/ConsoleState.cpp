#include "commands/ConsoleState.h"

ConsoleState gConsole;

void ConsoleState::levelStart() {
  currentCommand = 0;
  connected = 0;
  selectedHost = -1;
  transferRemaining = kNoJob;
  transferAmount = 0;
  downloadRemaining = kNoJob;
  downloadSize = 0;
  uploadRemaining = kNoJob;
  uploadSize = 0;
  levelExitPending = 0;
  levelExitTime = 0;
  // A level can end (traced, or its 20 seconds up) while a picture is shown;
  // the flag left set would make the next level drop every key but Esc,
  // with nothing on the screen to say why.
  playWindowOpen = 0;
}

void resetConsole() { gConsole = ConsoleState{}; }
