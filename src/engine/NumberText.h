// Numbers in the game's text files (levels, profiles, settings). They are
// read where "%d" read them (white space, an optional sign, digits), but a
// number never wraps: "%d" made -3000000000 into 1294967296 before any
// range check could see it. Here a number is read whole into 64 bits (one
// too large even for that is its nearest end) and each reader then cuts it
// to its own range.
#pragma once

#include <cstdint>
#include <cstdio>

enum class NumberScan {
  Ok,
  NotANumber,  // no digit where the number should be
  OutOfRange,  // more than 64 bits hold: the value is the nearest end
};

// Reads a number at the start of text, after any white space. *value gets
// it (also for OutOfRange); *end (may be null) points after the last digit,
// or at text when there was no number.
NumberScan scanNumber(const char* text, int64_t* value, const char** end = nullptr);

// The same from a stream, consuming what "%d" would: the white space, the
// sign and every digit, however many (what follows stays unread).
NumberScan readNumber(std::FILE* file, int64_t* value);

// value cut to low..high.
constexpr int32_t cutNumber(int64_t value, int32_t low = INT32_MIN, int32_t high = INT32_MAX) {
  return value < low ? low : value > high ? high : static_cast<int32_t>(value);
}

// The reader for the many fields that are plain 32-bit numbers: true when a
// number was there (*value gets it cut to 32 bits), false with *value
// unchanged otherwise.
bool readInt32(std::FILE* file, int32_t* value);
bool scanInt32(const char* text, int32_t* value, const char** end = nullptr);
