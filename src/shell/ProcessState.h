// The process-wide state of the program, every piece listed once, with the
// resets that put it back to its start values.
//
// A new process-wide struct gets its reset call in resetGame when a game in
// progress owns it (the new-game path then starts from it clean), or in
// resetAll when it belongs to the program (settings, screens, menus). The
// level state of a game is the LevelSession (world/LevelSession.h): the
// level start (UGameLevelManager::resetConsoleState) assigns its level part whole.
#pragma once

// A game in progress: the host password generator. (The level session is
// the engine's, started afresh with the new game.)
// Run when a new game starts from the menu.
void resetGame();

// resetGame and the program's own state: game clock, input, settings,
// screen flags and their keys, menu, data paths, the profile list echo and the playlist.
// The tests run it before and after every case.
void resetAll();
