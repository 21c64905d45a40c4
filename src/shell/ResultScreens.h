// The result screens' drawing: the mission-accomplished statistics with the
// ranking bar.
#pragma once

#include <cstdint>

class RenderDevice;
class gvWindow;

// hIQ / 500, at most 400.
int32_t rankingOf(int32_t hIQ);

// The five statistics lines at x 10 and the ranking bar beside them.
void drawAccomplishedStats(RenderDevice& device, int32_t hIQ, int32_t balance, int32_t targetsHacked);

// One frame of the title picture with a loading line, presented before a
// level is loaded: the load takes seconds, and without it the screen the
// player just left stands still as if the key had not been taken.
void showLoadingScreen(gvWindow* title, RenderDevice* device);
const char* loadingNotice();

// Our own wording of the credits screen's line and the game-finished
// message.
const char* creditsNotice();
const char* gameFinishedMessage();
