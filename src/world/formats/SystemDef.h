// system.def: one host's definition, white-space-separated items in this
// order (line breaks mean nothing): the host type keyword (one of
// kHostTypeKeywords), the password word, then five whole numbers: key size
// in bits, the host's money, its trace time in seconds, and its marker's x
// and y from the map's corner (MapMarkers.h).
//
// The game reads it here and makes the host of it (gvTargetHost::load, which
// also gives the special passwords their meaning); the asset generator
// reads it here for the maps; the campaign generator writes it here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "world/formats/MapMarkers.h"

enum SystemDefNumber : int { kDefKeyBits, kDefMoney, kDefTraceTime, kDefMapX, kDefMapY, kSystemDefNumberCount };

struct SystemDef {
  static constexpr int kWordSize = 1024;
  static constexpr int kPasswordSize = 128;  // the host record's password

  bool hasType = false;      // false: the file was empty
  int32_t type = -1;         // index of the keyword in kHostTypeKeywords, -1 when it is none of them
  char typeWord[kWordSize] = {};
  bool hasPassword = false;  // false: the file ends after the type
  char password[kPasswordSize] = {};  // as written: a longer word is cut, the items after it stay in step
  int numberCount = 0;       // numbers read, from the first
  int64_t numbers[kSystemDefNumberCount] = {};  // as read, before any cut

  // The marker in screen pixels, kept to kMapPositionRange first; only
  // meaningful when both numbers were read.
  int32_t screenX() const;
  int32_t screenY() const;
  bool complete() const { return numberCount == kSystemDefNumberCount; }
};

// Reads a definition. The numbers are read as "%d" would, but never
// wrapping (engine/NumberText.h); the reading stops at the first item that
// is not a number.
void readSystemDef(std::FILE* file, SystemDef& def);

// The text of a definition, one item a line and the marker's x and y on
// one: type, password, key bits, money, trace time, x and y (from the
// map's corner). False when out (size bytes) is too small.
bool formatSystemDef(const char* type, const char* password, int32_t keyBits, int32_t money, int32_t traceTime,
                     int32_t x, int32_t y, char* out, size_t size);
