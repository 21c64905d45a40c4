// The state of the game in progress that is not the world's data: what the
// console, the level tick, the trace, the private message paging and the
// level screen hold between frames, and the level's jobs.
//
// Two parts, as their lifetimes differ. `kept` lives from a new game (or a
// loaded profile) to the end of the campaign; `level` starts afresh with
// every level, by one assignment (`session.level = {}`), so a field added
// to a level part needs nothing more than its start value written here.
// The world's data (hosts, files, messages, goals, windows, the player
// record) is UGameLevelManager; the logic that steps this state stays on its
// own floor (simulation/, commands/, render/).
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "world/JobRecords.h"
#include "world/WorldRecords.h"

// What a level start keeps.
struct SessionKept {
  static constexpr int kBounceCapacity = 100;

  // The bounce link survives from level to level until a new game, a loaded
  // profile or clearLevel empties it.
  int32_t bounceCount = 0;                   // hosts in the bounce link
  int32_t bounceLink[kBounceCapacity] = {};  // host indices, in the order they were added

  // The attack speeds, set by the command that starts their job before it runs.
  int32_t crackSecondsPerChar = 0;
  int32_t decryptBitsPerSecond = 0;

  // The shell sets levelStartSeconds when the intro is left, and every
  // frame sets frameMs.
  int32_t levelStartSeconds = 0;  // game-clock second when the intro was left
  double frameMs = 0.0;           // duration of the previous frame

  // The beep of the final ten seconds is played once per seconds value, the
  // last one counted from any earlier countdown.
  int32_t lastTraceBeepSecond = 0;

  // Paging clicks are taken at most once per 10 ms of the game clock,
  // whatever the level.
  int32_t lastPageClickMs = 0;  // game clock of the last accepted paging click

  bool operator==(const SessionKept&) const = default;
};

// The console: the command in progress, the connection, the level's exit
// and what the scan window shows.
struct ConsoleState {
  int32_t currentCommand = 0;  // CommandId in progress; 0 = none
  int32_t connected = 0;       // 1 while connected to selectedHost
  int32_t selectedHost = -1;   // host of the connection, crack or decryption; -1 = none

  int32_t levelExitPending = 0;  // 1 = the level ends as accomplished 20 s after levelExitTime
  int32_t levelExitTime = 0;     // ms
  int32_t exitSecondsShown = 0;  // the last "leaving in" second the console showed; 0 = none yet
  // A level can end (traced, or its 20 seconds up) while a picture is
  // shown; the flag left set would make the next level drop every key but
  // Esc, with nothing on the screen to say why.
  int32_t playWindowOpen = 0;      // 1 while playWindow shows a played file
  int32_t scanShownHost = -1;      // the host the scan window shows; -1 = none
  int32_t scanShownTraceTime = 0;  // ... and the trace time it shows for it

  bool operator==(const ConsoleState&) const = default;
};

// The level tick: level time, the per-minute charge, the overlays and the pause.
struct LevelTickState {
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

  bool operator==(const LevelTickState&) const = default;
};

// The global trace and the map pointer's scan.
struct TraceState {
  float globalTrace = 0.0f;      // grows for every host holding a trace log; 2000 loses the level
  int32_t lastScannedHost = -1;  // host the map pointer scanned last in this level
  int32_t growthClockMs = 0;     // game clock of the last global trace growth
  int32_t growthClockSet = 0;    // 0 until the level's first frame is drawn

  bool operator==(const TraceState&) const = default;
};

// The private message on display.
struct MessagePagingState {
  int32_t inboxFullLogged = 0;  // the inbox-full line was written in this level
  // The text of the message on display, as read from its file: read again
  // when another message comes on display or a level starts (the pm folder
  // is level content). A file that cannot be read is tried every frame,
  // but logged once per level for each inbox slot: a missing file would
  // otherwise write a line every frame for as long as it is shown.
  std::string shownPath, shownText;
  std::bitset<kMaxInbox> unreadableLogged;

  bool operator==(const MessagePagingState&) const = default;
};

// The level screen's figures, written every frame.
struct LevelScreenState {
  double framesPerSecond = 0.0;  // 1000 / frameMs
  int32_t bounceTraceTime = 0;   // plain sum of the link hosts' trace times

  bool operator==(const LevelScreenState&) const = default;
};

// Everything a level starts afresh.
struct LevelState {
  ConsoleState console;
  LevelTickState tick;
  TraceState trace;
  MessagePagingState paging;
  LevelScreenState screen;

  KeyDecryptJob decryptJob;
  PasswordCrackJob crackJob;
  TraceTimer traceTimer;
  TransferJob transferJob;  // dollars from the connected host to the player
  TransferJob downloadJob;  // a file of the connected host to the player's files
  TransferJob uploadJob;    // a file of the player's to the connected host

  int32_t traced = 0;         // 1 once traced in this level
  char lossReason[200] = {};  // why the level was lost, one line ("" while not lost)

  bool operator==(const LevelState&) const = default;
};

struct LevelSession {
  SessionKept kept;
  LevelState level;
};
