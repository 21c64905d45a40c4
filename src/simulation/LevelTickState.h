// The process-wide values of the level tick: level time, the per-minute
// charge, the overlay flags and the pause.
#pragma once

#include <cstdint>

// What a level start keeps: the shell sets levelStartSeconds when the intro
// is left, and every frame sets frameMs.
struct LevelTickKept {
  int32_t levelStartSeconds = 0;  // game-clock second when the intro was left (set by the shell)
  double frameMs = 0.0;           // duration of the previous frame

  bool operator==(const LevelTickKept&) const = default;
};

// The fields declared here start every level at the values written here.
struct LevelTickState : LevelTickKept {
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

  // Level start: no overlay, console focus, level time and charge at 0;
  // the kept part keeps its values.
  void levelStart();
  bool operator==(const LevelTickState&) const = default;
};
extern LevelTickState gLevelTick;

void resetLevelTick();  // construction values
