#include "shell/ProcessState.h"

#include "commands/ConsoleState.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "render/LevelScreen.h"
#include "shell/MenuState.h"
#include "shell/ProfileLists.h"
#include "shell/GameScreen.h"
#include "shell/ScreenKeys.h"
#include "simulation/LevelTickState.h"
#include "simulation/PrivateMessages.h"
#include "simulation/TraceState.h"
#include "sound/gvSound.h"
#include "world/DataPaths.h"
#include "world/gvTargetHost.h"

void resetGame() {
  resetConsole();
  resetLevelTick();
  resetTrace();
  resetMessagePaging();
  resetLevelScreen();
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
  resetProfileListEcho();
  resetPlaylist();
}
