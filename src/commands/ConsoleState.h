// The live console state shared by the command executor, the level tick,
// the trace and bounce link logic, the goal checks and the level screen;
// and the numbers of the console commands. The three job records the level
// manager holds are in world/JobRecords.h.
#pragma once

#include <cstdint>

#include "commands/CommandList.h"
#include "world/JobRecords.h"

// Console command numbers, from the command list. A typed first word is
// looked up in the keyword table (CommandTable.h); 0 is "no keyword matched".
#define KORVANE_COMMAND_ID(constant, number, ...) constant = number,
#define KORVANE_NO_ID(constant, keyword)
enum CommandId : int32_t {
  CMD_UNKNOWN = 0,
  KORVANE_COMMANDS(KORVANE_COMMAND_ID, KORVANE_NO_ID, KORVANE_COMMAND_ID)
};
#undef KORVANE_COMMAND_ID
#undef KORVANE_NO_ID

// What a level start keeps. The bounce link survives from level to level
// until a new game, a loaded profile or clearLevel empties it; the attack
// speeds are set by the command that starts their job before it runs.
struct ConsoleKept {
  static constexpr int kBounceCapacity = 100;

  int32_t bounceCount = 0;                   // hosts in the bounce link
  int32_t bounceLink[kBounceCapacity] = {};  // host indices, in the order they were added

  int32_t crackSecondsPerChar = 0;   // set by the crack command
  int32_t decryptBitsPerSecond = 0;  // set by the decrypt command

  bool operator==(const ConsoleKept&) const = default;
};

// The fields declared here start every level at the values written here.
struct ConsoleState : ConsoleKept {
  int32_t currentCommand = 0;  // CommandId in progress; 0 = none
  int32_t connected = 0;       // 1 while connected to selectedHost
  int32_t selectedHost = -1;   // host of the connection, crack or decryption; -1 = none

  int32_t levelExitPending = 0;  // 1 = the level ends as accomplished 20 s after levelExitTime
  int32_t levelExitTime = 0;     // ms
  int32_t exitSecondsShown = 0;  // the last "leaving in" second the console showed; 0 = none yet
  // A level can end (traced, or its 20 seconds up) while a picture is
  // shown; the flag left set would make the next level drop every key but
  // Esc, with nothing on the screen to say why.
  int32_t playWindowOpen = 0;  // 1 while playWindow shows a played file
  int32_t scanShownHost = -1;      // the host the scan window shows; -1 = none
  int32_t scanShownTraceTime = 0;  // ... and the trace time it shows for it

  // The level start values: no connection, no command, no jobs, no exit
  // pending, no picture shown; the kept part keeps its values.
  void levelStart();
  bool operator==(const ConsoleState&) const = default;
};
extern ConsoleState gConsole;

// The whole console state back to its construction values.
void resetConsole();
