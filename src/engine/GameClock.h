// The game clock: wall-clock milliseconds since start minus timeBase.
#pragma once

#include <cstdint>

struct GameClockState {
  int32_t timeBase = 0;  // pauses and music loading are added here
};
extern GameClockState gClock;

int32_t getTimeMs();
int32_t getTimeSeconds();
void waitMs(int32_t ms);  // busy wait on the game clock
void resetGameClock();    // tests: timeBase back to 0
