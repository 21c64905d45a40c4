// The game as a whole: start-up, the main loop, shutdown. It sits above
// every other floor, so the engine's loop knows nothing of the screens.
#pragma once

#include "engine/entryWindows.h"

// windowed is 1 for a window, 0 for the full screen, or kWindowAsLeft; fill
// is 1 to let the picture fill the screen at any scale, 0 for whole-number
// scales only, or kWindowAsLeft. A choice given here is remembered for the
// next start, as Alt+Enter's is. Returns 1 after a normal shutdown, 0 when
// the window could not be created (nothing else is started then).
int korvaneMain(int windowed = kWindowAsLeft, int fill = kWindowAsLeft);
