// The game as a whole: start-up, the main loop, shutdown. It sits above
// every other floor, so the engine's loop knows nothing of the screens.
#pragma once

#include "engine/entryWindows.h"
#include "platform/platform.h"

// windowed is 1 for a window, 0 for the full screen, or kWindowAsLeft; fill
// is 1 to let the picture fill the screen at any scale, 0 for whole-number
// scales only, or kWindowAsLeft. A choice given here is remembered for the
// next start, as Alt+Enter's is. Returns 1 after a normal shutdown, 0 when
// the window could not be created (nothing else is started then).
int korvaneMain(int windowed = kWindowAsLeft, int fill = kWindowAsLeft);

// korvaneMain in its three parts, for the web page, which hands the game
// one frame at a time: korvaneStart makes the window and the engine
// (arguments and result as korvaneMain's); korvaneFrame is one pass of the
// main loop, 1 when the game is to end; korvaneShutdown ends it.
int korvaneStart(int windowed = kWindowAsLeft, int fill = kWindowAsLeft);
int korvaneFrame();
void korvaneShutdown();

// The installed game's start in the player's own folder (see
// platform::enterUserGameFolder, which enter is unless a test gives its
// own). When the folder cannot be made the game cannot start: the reason
// goes to standard error and into a message box, and 0 comes back; 1
// otherwise (also for a game played in its own folder).
int enterGameFolder(int (*enter)(char*, int, char*, int) = platform::enterUserGameFolder);
