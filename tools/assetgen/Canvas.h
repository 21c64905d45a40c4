// A picture being drawn by the asset generator: 0x00RRGGBB pixels, row by
// row, with the handful of drawing operations the game's pictures are made
// of. Everything clips to the canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb mix(Rgb a, Rgb b, double t) {
  return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
          static_cast<int>(a.b + (b.b - a.b) * t)};
}
inline Rgb scale(Rgb a, double f) {
  return {static_cast<int>(a.r * f), static_cast<int>(a.g * f), static_cast<int>(a.b * f)};
}

// A small deterministic generator, so that every build draws the same pictures.
class Random {
 public:
  explicit Random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double unit() { return (next() & 0xffffff) / double(0x1000000); }  // 0 <= x < 1
  int range(int lo, int hi) { return lo + static_cast<int>(next() % uint32_t(hi - lo + 1)); }

 private:
  uint32_t state;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});

  int width() const { return w; }
  int height() const { return h; }
  const std::vector<uint32_t>& data() const { return pixels; }

  Rgb get(int x, int y) const;
  void set(int x, int y, Rgb c);
  void blend(int x, int y, Rgb c, double alpha);  // alpha 0..1
  void add(int x, int y, Rgb c, double amount);   // additive light

  void fillRect(int x1, int y1, int x2, int y2, Rgb c);  // inclusive corners
  void blendRect(int x1, int y1, int x2, int y2, Rgb c, double alpha);
  void frame(int x1, int y1, int x2, int y2, Rgb c);     // one-pixel outline
  void line(int x1, int y1, int x2, int y2, Rgb c, double alpha = 1.0);
  void verticalGradient(int y1, int y2, Rgb top, Rgb bottom);
  void disc(double cx, double cy, double radius, Rgb c, double alpha = 1.0);
  void glow(double cx, double cy, double radius, Rgb c, double strength);
  void scanlines(double darken);           // every other row a little darker
  void noise(Random& rng, double amount);  // film grain

  // A bevelled panel: filled body, a bright outline, a darker inner edge and
  // two corner ticks.
  void panel(int x1, int y1, int x2, int y2, Rgb body, Rgb edge, double alpha = 1.0);

  // Text in the game's own font (7x13 cells), each font pixel drawn as a
  // scale x scale block. Returns the width drawn in pixels.
  int text(int x, int y, const std::string& s, Rgb c, int scale = 1);
  // Text with a one-pixel dark shadow, like the game draws it.
  int shadowText(int x, int y, const std::string& s, Rgb c, int scale = 1);
  // Large text with a soft coloured halo around it.
  void glowText(int x, int y, const std::string& s, Rgb c, int scale, Rgb halo);
  static int textWidth(const std::string& s, int scale = 1) { return int(s.size()) * 7 * scale; }

  // Copies another canvas in at (x, y).
  void paste(const Canvas& other, int x, int y);

 private:
  int w, h;
  std::vector<uint32_t> pixels;
};

// Opens the game's font once; pictures are still drawn (without text) when
// no face can be found.
bool fontReady();
