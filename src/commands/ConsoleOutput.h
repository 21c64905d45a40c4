// Small helpers every command handler and tick step uses: printing into a
// level window that may not exist yet, and effects guarded by the switches.
#pragma once

#include <cstdint>

#include "engine/AssetNames.h"  // the sounds and icons the handlers use

class gvWindow;
class gvSound;

// printf-style into window (nothing when window is null). One formatted
// result holds at most 1023 characters, as with gvWindow::print.
void out(gvWindow* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
void clearWindow(gvWindow* window);

// An effect on channel 1, not looping, when sfxOn is set.
void playEffect(gvSound* sound, const char* path);
// A request to the player as it stands (callers test the switch).
void playOnChannel(gvSound* sound, int channel, const char* path, int loop);

