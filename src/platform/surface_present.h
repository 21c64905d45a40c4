// Presenting the game's picture into a window's own pixel surface, without
// a renderer: the picture scaled nearest-neighbour by the largest whole
// number that fits (or, asked to fill, by the largest fraction), centred
// with black bars, and only the parts that changed since the last present
// copied and handed to the window system. Shared code without SDL, so the
// tests check the pixels it leaves; the SDL back end (sdl_present.cpp)
// feeds it the window surface.
#pragma once

#include <cstdint>

namespace surfacepresent {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where the picture lies in a surface: its top-left corner and size there.
Rect placement(int surfaceW, int surfaceH, int pictureW, int pictureH, int fill);

// The parts of the picture that differ between before and now, as up to
// capacity rectangles (changed tiles merged into runs across and down);
// more than capacity changed parts give their bounding box. 0 when nothing
// changed.
int changedRects(const uint32_t* before, const uint32_t* now, int width, int height, Rect* out, int capacity);

// A 32-bit surface's memory, as the window system gives it.
struct Target {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitchPixels = 0;
  uint32_t opaque = 0;  // ORed into every pixel (the alpha bits, if any)
};

// Draws the part part of the picture (width x height, 0x00RRGGBB) into the
// target at place (from placement), nearest-neighbour; returns the
// target's rectangle it covered.
Rect drawPart(const uint32_t* picture, int width, int height, const Rect& part, const Rect& place, const Target& target);

// Fills the whole target black (the bars) and draws the whole picture.
void drawWhole(const uint32_t* picture, int width, int height, const Rect& place, const Target& target);

}  // namespace surfacepresent
