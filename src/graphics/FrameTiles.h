// Which parts of the back buffer a frame has to draw again.
//
// The screen is cut into 16x16 tiles. Every drawing call of a frame is
// given a 64-bit fingerprint of everything that decides its pixels (what,
// where, which colour, which picture load), and every tile folds the
// fingerprints of the calls that reach it, in order, into one value. Every
// call writes fixed colours without looking at what lies below, so a tile
// that sees the same calls in the same order as in the frame before ends up
// with the same pixels: it is not drawn again. The others are collected
// into rectangles, and the frame is played into those only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return left >= right || top >= bottom; }
};

inline PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// One step of a 64-bit mix (the finaliser of splitmix64): every input bit
// reaches every output bit.
inline uint64_t mix64(uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebull;
  return h ^ (h >> 31);
}

class FrameTiles {
 public:
  static constexpr int kTileSide = 16;

  FrameTiles(int width, int height);

  // Starts a frame: every tile sees no calls yet.
  void begin();
  // One drawing call reaching box (already clipped to the screen).
  void add(const PixelBox& box, uint64_t fingerprint);
  // Ends the frame: fills rects with the parts to draw again, and keeps this
  // frame's tiles to compare the next one with.
  void finish(std::vector<PixelBox>& rects);
  // The buffer changed behind the calls' back: the next frame draws all.
  void forgetAll() { known = false; }

 private:
  int width, height, columns, rows;
  bool known = false;  // false: the tiles of the last frame say nothing
  std::vector<uint64_t> current, previous;
  std::vector<size_t> open, grown;  // finish: rectangles reaching the row above, this row
};
