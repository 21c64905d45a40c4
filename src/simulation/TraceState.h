// Process-wide values of the trace and the map interaction.
#pragma once

#include <cstdint>

struct TraceState {
  float globalTrace = 0.0f;         // grows for every host holding a trace log; 2000 loses the level
  int32_t lastTraceBeepSecond = 0;  // seconds value of the last beep of the final ten seconds
  int32_t lastScannedHost = -1;     // host the map pointer scanned last in this level
  int32_t growthClockMs = 0;        // game clock of the last global trace growth
  int32_t growthClockSet = 0;       // 0 until the level's first frame is drawn

  // Level start: nothing scanned yet, the growth clock not yet read.
  void levelStart();
};
extern TraceState gTrace;

void resetTrace();  // tests: construction values
