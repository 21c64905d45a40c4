// The result screens' drawing: the mission-accomplished statistics with the
// ranking bar.
#pragma once

#include <cstdint>

class RenderDevice;

// hIQ / 500, at most 400.
int32_t rankingOf(int32_t hIQ);

// The five statistics lines at x 10 and the ranking bar beside them.
void drawAccomplishedStats(RenderDevice& device, int32_t hIQ, int32_t balance, int32_t targetsHacked);

// Our own wording of the credits screen's line and the game-finished
// message.
const char* creditsNotice();
const char* gameFinishedMessage();
