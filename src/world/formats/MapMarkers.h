// Where the level files put markers on the target map. A level author gives
// a marker's place from the map's corner; the game keeps it in screen
// pixels, so each reader adds these offsets (and each writer or drawing of a
// map takes them off again). The host and the player offsets differ by five
// pixels in y: that is how the shipped levels were placed, so it stays.
#pragma once

#include <cstdint>

#include "world/ValueRanges.h"

// The target map window of the level screen, in screen pixels.
inline constexpr int32_t kTargetMapLeft = 7, kTargetMapTop = 50;
inline constexpr int32_t kTargetMapWidth = 273, kTargetMapHeight = 135;

// A host's x and y in system.def, and the player's in level.ini.
inline constexpr int32_t kHostMarkerOffsetX = 10, kHostMarkerOffsetY = 50;
inline constexpr int32_t kPlayerMarkerOffsetX = 10, kPlayerMarkerOffsetY = 45;

// Where a new game (and a saved game resumed) puts the player's marker, in
// screen pixels, until a level.ini places it.
inline constexpr int32_t kNewGameMarkerX = 37, kNewGameMarkerY = 100;

// A marker position as read is kept to this before its offset is added, so
// the screen arithmetic cannot overflow.
inline constexpr ValueRange kMapPositionRange{-32768, 32767};
