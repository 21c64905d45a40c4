#include "simulation/LevelTickState.h"

#include "simulation/TraceState.h"

LevelTickState gLevelTick;
TraceState gTrace;

void LevelTickState::levelStart() {
  levelSeconds = 0;
  lastChargedMinute = 0;
  consoleFocus = 1;
  helpOpen = 0;
  briefingOpen = 0;
  goalsOpen = 0;
  exitPromptOpen = 0;
  paused = 0;
}

void TraceState::levelStart() {
  lastScannedHost = -1;
  growthClockSet = 0;
}

void resetLevelTick() { gLevelTick = LevelTickState{}; }
void resetTrace() { gTrace = TraceState{}; }
