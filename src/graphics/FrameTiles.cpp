/*
 * Gathers one value per tile from a frame's calls, then turns the tiles that differ from the last
 * finished frame into rectangles that never overlap. A frame runs as begin, then add for its calls
 * in drawing order, then finish, whose result becomes the next comparison.
 */
#include "graphics/FrameTiles.h"

namespace {
constexpr uint64_t kEmptyTile = 0x6a09e667f3bcc909ull;  // a tile no call reached
}

FrameTiles::FrameTiles(int w, int h)
    : width(w),
      height(h),
      columns((w + kTileSide - 1) / kTileSide),
      rows((h + kTileSide - 1) / kTileSide),
      current(static_cast<size_t>(columns) * rows, kEmptyTile),
      previous(static_cast<size_t>(columns) * rows, kEmptyTile) {}

void FrameTiles::begin() { current.assign(current.size(), kEmptyTile); }

void FrameTiles::add(const PixelBox& box, uint64_t fingerprint) {
  if (box.empty()) return;
  // The right edge is exclusive, hence the - 1: right = 16 stays in column 0, 17 reaches column 1.
  const int c0 = box.left / kTileSide, c1 = (box.right - 1) / kTileSide;
  const int r0 = box.top / kTileSide, r1 = (box.bottom - 1) / kTileSide;
  for (int r = r0; r <= r1; ++r) {
    uint64_t* tile = &current[static_cast<size_t>(r) * columns];
    for (int c = c0; c <= c1; ++c) tile[c] = mix64(tile[c] ^ fingerprint);
  }
}

void FrameTiles::finish(std::vector<PixelBox>& rects) {
  rects.clear();
  // Runs of changed tiles along each tile row; a run under a rectangle of
  // the same columns that ends at this row makes that rectangle taller.
  open.clear();
  for (int r = 0; r < rows; ++r) {
    grown.clear();
    // The last row may be partial: with height 600, row 37 covers 592 to 600.
    const int top = r * kTileSide, bottom = top + kTileSide < height ? top + kTileSide : height;
    const size_t base = static_cast<size_t>(r) * columns;
    // While known is false every tile counts as changed, giving one full-screen rectangle.
    auto same = [&](int c) { return known && current[base + c] == previous[base + c]; };
    int c = 0;
    while (c < columns) {
      if (same(c)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < columns && !same(c)) ++c;
      const int left = start * kTileSide, right = c * kTileSide < width ? c * kTileSide : width;
      size_t index = rects.size();
      for (const size_t i : open) {
        if (rects[i].left == left && rects[i].right == right) index = i;
      }
      if (index == rects.size()) {
        rects.push_back({left, top, right, bottom});
      } else {
        rects[index].bottom = bottom;
      }
      grown.push_back(index);
    }
    open.swap(grown);
  }
  // current now holds the older frame's values, so begin must reset it before the next add.
  previous.swap(current);
  known = true;
}
