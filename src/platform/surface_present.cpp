/*
 * Fits a picture into a pixel surface and redraws only what differs between two frames. placement
 * gives the picture's rectangle on the surface, and changedRects compares the frames in tiles and
 * yields rectangles in picture pixels. drawPart takes one of those with the placement and returns
 * the surface pixels it covered. It never touches the bars, so drawWhole must run first and again
 * whenever the placement changes. Nothing is kept between calls: the caller holds both frames.
 */
#include "platform/surface_present.h"

#include <algorithm>
#include <cstring>

namespace surfacepresent {

namespace {

// Tiles compared between two frames: 25 x 30 of them on 800x600.
constexpr int kTileW = 32, kTileH = 20;
// The column limit sizes the changed array in changedRects; 256 tiles reach 8192 pixels across and
// 5120 down.
constexpr int kMaxTileColumns = 256, kMaxTileRows = 256;

// The target column or row where picture column or row p begins.
int64_t toTarget(int64_t p, int pictureSize, const Rect& place, int horizontal) {
  const int64_t size = horizontal ? place.w : place.h;
  // Rounds up because drawPart maps target pixels back rounding down. With 3 columns drawn 5 wide,
  // column 1 begins at (5 + 2) / 3 = 2, and pixel 2 reads 2 * 3 / 5 = 1. Neighbouring parts so
  // meet without gap or overlap.
  return (p * size + pictureSize - 1) / pictureSize;
}

}  // namespace

Rect placement(int surfaceW, int surfaceH, int pictureW, int pictureH, int fill) {
  Rect r;
  if (surfaceW <= 0 || surfaceH <= 0 || pictureW <= 0 || pictureH <= 0) return r;
  const int whole = std::min(surfaceW / pictureW, surfaceH / pictureH);
  // A picture larger than the surface gives whole = 0 and is shrunk by a fraction even without
  // fill. 800x600 on 1920x1080 stays 800x600 at (560, 240); filled, it becomes 1440x1080 at (240,
  // 0).
  if (whole >= 1 && !fill) {
    r.w = pictureW * whole;
    r.h = pictureH * whole;
  } else if (static_cast<int64_t>(surfaceW) * pictureH <= static_cast<int64_t>(surfaceH) * pictureW) {
    r.w = surfaceW;  // as wide as the surface, bars above and below
    r.h = static_cast<int>(static_cast<int64_t>(surfaceW) * pictureH / pictureW);
  } else {
    r.h = surfaceH;
    r.w = static_cast<int>(static_cast<int64_t>(surfaceH) * pictureW / pictureH);
  }
  // The division can round a side down to 0 on a very narrow surface.
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  r.x = (surfaceW - r.w) / 2;
  r.y = (surfaceH - r.h) / 2;
  return r;
}

int changedRects(const uint32_t* before, const uint32_t* now, int width, int height, Rect* out, int capacity) {
  if (capacity <= 0 || width <= 0 || height <= 0) return 0;
  const int columns = (width + kTileW - 1) / kTileW, rows = (height + kTileH - 1) / kTileH;
  if (columns > kMaxTileColumns || rows > kMaxTileRows) {
    out[0] = Rect{0, 0, width, height};
    return 1;
  }
  int count = 0;
  bool overflow = false;
  Rect box{width, height, 0, 0};  // x, y as left, top; w, h as right, bottom
  for (int ty = 0; ty < rows; ++ty) {
    const int top = ty * kTileH, tileRows = std::min(kTileH, height - top);
    bool changed[kMaxTileColumns] = {};
    for (int tx = 0; tx < columns; ++tx) {
      const int left = tx * kTileW, tileCols = std::min(kTileW, width - left);
      for (int y = top; y < top + tileRows && !changed[tx]; ++y) {
        const size_t at = static_cast<size_t>(y) * width + left;
        changed[tx] = std::memcmp(before + at, now + at, sizeof(uint32_t) * tileCols) != 0;
      }
    }
    for (int tx = 0; tx < columns;) {
      if (!changed[tx]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < columns && changed[end]) ++end;
      const Rect run{tx * kTileW, top, std::min(end * kTileW, width) - tx * kTileW, tileRows};
      // Grows for stored runs too, since on overflow the box replaces them all.
      box = Rect{std::min(box.x, run.x), std::min(box.y, run.y), std::max(box.w, run.x + run.w),
                 std::max(box.h, run.y + run.h)};
      // A run under one of the same columns that reached this row grows it.
      bool merged = false;
      for (int i = 0; i < count && !merged; ++i) {
        // Only a rectangle ending exactly at this row's top matches, so a gap of one unchanged
        // tile row starts a new one.
        if (out[i].x == run.x && out[i].w == run.w && out[i].y + out[i].h == top) {
          out[i].h += tileRows;
          merged = true;
        }
      }
      if (!merged) {
        if (count < capacity) out[count++] = run;
        else overflow = true;
      }
      tx = end;
    }
  }
  if (overflow) {
    out[0] = Rect{box.x, box.y, box.w - box.x, box.h - box.y};
    return 1;
  }
  return count;
}

Rect drawPart(const uint32_t* picture, int width, int height, const Rect& part, const Rect& place,
              const Target& target) {
  Rect covered;
  if (place.w <= 0 || place.h <= 0 || part.w <= 0 || part.h <= 0) return covered;
  const int64_t x0 = toTarget(part.x, width, place, 1), x1 = toTarget(part.x + part.w, width, place, 1);
  const int64_t y0 = toTarget(part.y, height, place, 0), y1 = toTarget(part.y + part.h, height, place, 0);
  const int64_t left = std::max<int64_t>(place.x + x0, 0), right = std::min<int64_t>(place.x + x1, target.width);
  const int64_t top = std::max<int64_t>(place.y + y0, 0), bottom = std::min<int64_t>(place.y + y1, target.height);
  if (left >= right || top >= bottom) return covered;
  // Zero unless both directions share one whole-number scale; then every row is sampled.
  const int scale = place.w % width == 0 && place.h % height == 0 && place.w / width == place.h / height
                        ? place.w / width
                        : 0;
  for (int64_t ty = top; ty < bottom; ++ty) {
    const int64_t py = (ty - place.y) * height / place.h;
    uint32_t* dst = target.pixels + ty * target.pitchPixels;
    // The first row is always sampled: clipping may start it partway through a repeated block,
    // with no drawn row above to copy.
    if (scale > 0 && ty > top && (ty - place.y) % scale != 0) {
      // A whole-number scale repeats the row just drawn.
      std::memcpy(dst + left, dst - target.pitchPixels + left, sizeof(uint32_t) * static_cast<size_t>(right - left));
      continue;
    }
    const uint32_t* src = picture + py * width;
    for (int64_t tx = left; tx < right; ++tx) {
      dst[tx] = src[(tx - place.x) * width / place.w] | target.opaque;
    }
  }
  covered = Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top)};
  return covered;
}

void drawWhole(const uint32_t* picture, int width, int height, const Rect& place, const Target& target) {
  for (int y = 0; y < target.height; ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitchPixels;
    for (int x = 0; x < target.width; ++x) row[x] = target.opaque;
  }
  drawPart(picture, width, height, Rect{0, 0, width, height}, place, target);
}

}  // namespace surfacepresent
