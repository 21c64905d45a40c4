// The entry module: start-up, the main loop, shutdown, the game window and
// its window procedure, which turns window messages into the key queue and
// the mouse state.
#pragma once

#include <cstdint>

// The game: start-up, the main loop until the engine's frame asks to end,
// shutdown. Returns 1 after a normal shutdown, 0 when the window could not
// be created (nothing else is started then).
int korvaneMain();

// The main loop on its own: each pass reads the game clock, pumps the
// messages and calls frame with the milliseconds since the previous pass
// (the first pass counts from 0, so it hands over all the time since the
// process started). Ends when frame returns non-zero.
using FrameFunction = int (*)(double elapsedMs, void* user);
void runMainLoop(FrameFunction frame, void* user);

// Creates the full-screen game window. Returns 1 when it exists, 0 when not
// (logged). The show command is kept for the caller's sake; the window is
// always shown full-screen.
int createGameWindow(int showCommand);

// Handles one message sent or dispatched to the game window; returns the
// message's result (0 for default processing).
int64_t windowProcedure(uint32_t message, uint64_t wParam, int64_t lParam);

// Takes every waiting message and dispatches it to the window procedure,
// except a quit message, which is dropped: a quit request never ends the
// game.
void pumpMessages();
