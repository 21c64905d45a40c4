// The process-wide values of the level tick: level time, the per-minute
// charge, the overlay flags and the pause.
#pragma once

#include <cstdint>

struct LevelTickState {
  int32_t levelStartSeconds = 0;  // game-clock second when the intro was left (set by the shell)
  int32_t levelSeconds = 0;       // level time in whole seconds
  int32_t lastGameSecond = 0;     // the getTimeSeconds() value read with it
  int32_t lastChargedMinute = 0;  // minute of level time last charged
  int32_t consoleFocus = 1;       // 1 while no overlay is open
  int32_t helpOpen = 0;           // quick help overlay
  int32_t briefingOpen = 0;       // level briefing overlay
  int32_t goalsOpen = 0;          // mission goals overlay
  int32_t exitPromptOpen = 0;     // exit confirmation
  int32_t paused = 0;
  uint32_t pauseStartMs = 0;  // wall clock (without timeBase) when the pause began
  double frameMs = 0.0;       // duration of the previous frame

  // Level start: no overlay, console focus, level time and charge at 0.
  // levelStartSeconds and frameMs keep their values.
  void levelStart();
};
extern LevelTickState gLevelTick;

void resetLevelTick();  // tests: construction values
