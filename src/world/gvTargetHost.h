// One target host of a level: its definition from system.def, its files
// from the host's files folder, and what the player has done to it.
#pragma once

#include <cstdint>

#include "world/WorldRecords.h"

class gvWindow;

class gvTargetHost {
 public:
  char name[128] = {};      // host name; also its folder in the level folder
  int32_t listed = 0;       // 1 = known to the player from the start
  int32_t type = HOST_NORMAL;  // a HostType
  int32_t traceTime = 0;    // seconds a trace through this host takes, never below 1 once loaded
  int32_t isPublic = 0;     // 1 = public (password "guest"); never for PROXY and ROUTER
  char password[128] = {};  // plain text; empty = no password
  int32_t keyBits = 0;      // key size in bits; 0 = no key
  int32_t hostBalance = 0;  // dollars held on the host
  int32_t passwordCracked = 0;
  int32_t keyDecrypted = 0;
  HostFile files[kMaxHostFiles];
  int32_t fileCount = 0;
  int32_t mapX = 0, mapY = 0;  // marker position in screen pixels
  int32_t traceLog = 0;     // 1 = a log of the player's connection lies here

  // The host folder's two message files, "msg_hacked.pm" and
  // "msg_trashed.pm", as far as the level screen has looked: the folder is
  // level content, so a file found missing once stays missing for the level.
  enum MessageFile : uint8_t { MESSAGE_UNKNOWN, MESSAGE_NONE, MESSAGE_WAITING, MESSAGE_IN_INBOX };
  uint8_t hackedMessage = MESSAGE_UNKNOWN;
  uint8_t trashedMessage = MESSAGE_UNKNOWN;

  // Fills the record from the host folder (levelPath of name). Expects name
  // to be set on a fresh record; never fails the level: a missing or broken
  // system.def leaves a usable NORMAL host and one log line.
  void load();
  // The random passwords ("rn04" to "rn16") of a level's hosts are drawn
  // from one sequence, started here once per level load (and at 1 by a
  // reset of the whole program).
  static void seedRandomPasswords(uint32_t seed);

  bool isHacked() const { return passwordCracked != 0 && keyDecrypted != 0; }

  // Index of the first file in use named exactly name, or -1.
  int32_t findFile(const char* fileName) const;

  // A connection leaves a log of the player here, unless the host is public.
  void plantTraceLog();
  // Prints "\n" into window, then the text of the file named fileName, if
  // the host holds one.
  void showFile(gvWindow* window, const char* fileName) const;
};

// The byte that XEC-scrambled passwords are mirrored around: each character
// c is stored as kPasswordScrambleKey - c (modulo 256). Chosen so that every
// letter and digit scrambles to a printable character other than a blank.
constexpr int kPasswordScrambleKey = 165;

// Mirrors every character of text around kPasswordScrambleKey, in place.
// Applying it twice gives the text back, so it both scrambles a password
// for a level file and unscrambles it at load.
void scramblePassword(char* text);
