// The entry module: the main loop, the game window and
// its window procedure, which turns window messages into the key queue and
// the mouse state.
#pragma once

#include <cstdint>

// How the game window starts: as the player left it (the window settings
// file, full screen without one), or as asked on the command line.
constexpr int kWindowAsLeft = -1;

// The window settings file (platform::kWindowSettingsFile in the working
// directory): 1 when the game was last left in a window, 0 for the full
// screen (also when there is no file or it holds no number).
int readWindowSetting();
// Its second number: 1 when the picture is to fill the screen at any scale,
// 0 (also without the number) for the largest whole-number scale that fits,
// with black bars, so that every pixel of the picture is as wide as the next.
int readFillSetting();
// Writes both (through a temporary file renamed over the old one); 1 on
// success.
int writeWindowSettings(int windowed, int fill);
// Writes the window choice and keeps the file's fill setting.
int writeWindowSetting(int windowed);

// The main loop, one pass at a time: each pass reads the game clock, pumps
// the messages and calls frame with the milliseconds since the previous
// pass (the first pass counts from 0, so it hands over all the time since
// the process started). mainLoopPass is one pass, for a caller that is
// handed the frames (the browser's animation frames); it returns 1 when
// the loop is to end: frame returned non-zero or the window was closed.
// runMainLoop runs the passes until then (the desktop).
using FrameFunction = int (*)(double elapsedMs, void* user);
struct MainLoop {
  int32_t previousMs = 0;  // game clock at the previous pass
};
int mainLoopPass(MainLoop& loop, FrameFunction frame, void* user);
void runMainLoop(FrameFunction frame, void* user);

// Creates the game window, full screen or (windowed 1) a window. Returns 1
// when it exists, 0 when not (logged). The show command is kept for the
// caller's sake.
// fill 1 lets the picture fill the screen at any scale (readFillSetting).
int createGameWindow(int showCommand, int windowed = 0, int fill = 0);

// Handles one message sent or dispatched to the game window; returns the
// message's result (0 for default processing).
int64_t windowProcedure(uint32_t message, uint64_t wParam, int64_t lParam);

// Takes every waiting message and dispatches it to the window procedure,
// except a quit message, which is dropped: a quit request never ends the
// game.
void pumpMessages();
