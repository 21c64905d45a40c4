/*
 * Keeps no state of its own: each reset calls into the module that owns the data, and the full
 * reset begins with the new-game one.
 */
#include "shell/ProcessState.h"

#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "shell/MenuState.h"
#include "shell/ProfileLists.h"
#include "shell/GameScreen.h"
#include "shell/ScreenKeys.h"
#include "sound/gvSound.h"
#include "world/DataPaths.h"
#include "world/gvTargetHost.h"

void resetGame() {
  gvTargetHost::seedRandomPasswords(1);
}

void resetAll() {
  resetGame();
  resetGameClock();
  resetInput();
  resetSettings();
  resetScreen();
  resetScreenKeys();
  resetMenuState();
  resetDataPaths();
  // Also drops the cached slot headers, so the next list reads the profile files again.
  resetProfileListEcho();
  resetPlaylist();
}
