// Process-wide values of the trace and the map interaction.
#pragma once

#include <cstdint>

// What a level start keeps: the beep of the final ten seconds is played
// once per seconds value, the last one counted from any earlier countdown.
struct TraceKept {
  int32_t lastTraceBeepSecond = 0;  // seconds value of the last beep of the final ten seconds

  bool operator==(const TraceKept&) const = default;
};

// The fields declared here start every level at the values written here.
struct TraceState : TraceKept {
  float globalTrace = 0.0f;      // grows for every host holding a trace log; 2000 loses the level
  int32_t lastScannedHost = -1;  // host the map pointer scanned last in this level
  int32_t growthClockMs = 0;     // game clock of the last global trace growth
  int32_t growthClockSet = 0;    // 0 until the level's first frame is drawn

  // Level start: no global trace, nothing scanned yet, the growth clock not
  // yet read; the kept part keeps its value.
  void levelStart();
  bool operator==(const TraceState&) const = default;
};
extern TraceState gTrace;

void resetTrace();  // construction values
