// The small records of the world: host kinds, files, private messages and
// level goals. Every table has a fixed capacity; texts are NUL-terminated
// byte strings in fixed arrays (usable length one less than the array).
#pragma once

#include <cstdint>

// Capacities of the world's tables.
constexpr int kMaxHostFiles = 50;       // files per host, files on localhost
constexpr int kMaxInbox = 100;          // received messages
constexpr int kMaxPendingMessages = 100;  // entries in each pending table
constexpr int kMaxGoals = 100;
constexpr int kMaxHosts = 100;          // hosts per level (the bounce link's size)

// Kind of a target host; the keyword of each value is its name in system.def.
enum HostType : int32_t {
  HOST_NORMAL = 0,
  HOST_ATM = 1,
  HOST_ECOMMERCE = 2,
  HOST_FIREWALL = 3,
  HOST_PPP = 4,
  HOST_PROXY = 5,
  HOST_ROUTER = 6,
};
constexpr int kHostTypeCount = 7;
// "NORMAL", "ATM", "E-COMMERCE", "FIREWALL", "PPP", "PROXY", "ROUTER"
extern const char* const kHostTypeKeywords[kHostTypeCount];

// One file on a host or on localhost.
struct HostFile {
  char name[256] = {};    // the name as listed
  char path[1024] = {};   // the real file whose contents the file shows
  int32_t size = 0;       // size shown to the player in Mb (1 to 5000)
};

// One private message: pending (timed, upload, delete, player file) or
// received. Fields a table does not use are never read.
struct PrivateMessage {
  char path[1024] = {};      // the message file in the level's pm folder (".wav" = sound message)
  int32_t minutes = 0;       // delivery time of a timed message, level time
  int32_t seconds = 0;
  char hostName[1024] = {};  // host of an upload or delete message
  char fileName[1024] = {};  // file of an upload, delete or player-file message
  int32_t delivered = 0;
  // A pending text message that is in the inbox already: delivering it again
  // would change nothing, so the tick no longer looks at it.
  int32_t received = 0;
  int32_t hostIndex = -1;    // where hostName was found last (a look-up hint)
};

// What a goal asks for.
enum GoalKind : int32_t {
  GOAL_NONE = 0,          // a malformed goal line; never met
  GOAL_FILE_ON_HOST = 1,  // fileName is on hostName
  GOAL_FILE_DELETED = 2,  // fileName is no longer on hostName
  GOAL_PLAYER_FILE = 3,   // the player holds fileName on localhost
  GOAL_HOST_HACKED = 4,   // hostName is hacked
  GOAL_HOST_EMPTY = 5,    // hostName has no files left
};

// One level goal.
struct LevelGoal {
  char hostName[1024] = {};
  char fileName[1024] = {};
  char title[1024] = {};   // first text line shown for the goal
  char detail[1024] = {};  // second text line
  int32_t kind = GOAL_NONE;
  // Where hostName was found last: a look-up hint, not part of the goal
  // (so a goal looked at as a constant still keeps it).
  mutable int32_t hostIndex = -1;
};
