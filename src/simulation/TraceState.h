// Process-wide values of the trace and the map interaction.
#pragma once

#include <cstdint>

struct TraceState {
  float globalTrace = 0.0f;         // grows for every host holding a trace log; 2000 loses the level
  int32_t lastTraceBeepSecond = 0;  // seconds value of the last beep of the final ten seconds
  int32_t lastScannedHost = -1;     // host the map pointer scanned last; kept between levels
};
extern TraceState gTrace;

void resetTrace();  // tests: construction values
