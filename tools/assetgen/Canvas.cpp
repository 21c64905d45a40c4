/*
 * Draws pictures in memory as rows of packed pixels. Shapes, text and effects come down to get,
 * set, blend and add, which do their own bounds checks, so the larger operations may run past the
 * edges without harm. Colours travel as separate int channels and are clamped only when packed for
 * storage. Text comes from the platform's glyph boxes once fontReady has opened the font, and
 * glowText uses a second Canvas as its blur mask.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/platform.h"

namespace {

// Lets add and noise overshoot freely: an unclamped 300 (0x12c) would spill a bit into the
// neighbouring channel once shifted and ORed in pack.
int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
uint32_t pack(Rgb c) {
  return (uint32_t(clampByte(c.r)) << 16) | (uint32_t(clampByte(c.g)) << 8) | uint32_t(clampByte(c.b));
}
Rgb unpack(uint32_t p) { return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)}; }

}  // namespace

// The first call's result is kept for the whole run, failure included, so a missing font is not
// looked for again.
bool fontReady() {
  static int state = -1;
  if (state < 0) state = platform::fontOpen() ? 1 : 0;
  return state == 1;
}

Canvas::Canvas(int width, int height, Rgb fill) : w(width), h(height), pixels(size_t(width) * height, pack(fill)) {}

// Reading outside the canvas gives black rather than an error.
Rgb Canvas::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return {};
  return unpack(pixels[size_t(y) * w + x]);
}

void Canvas::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  pixels[size_t(y) * w + x] = pack(c);
}

void Canvas::blend(int x, int y, Rgb c, double alpha) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  if (alpha <= 0) return;
  if (alpha > 1) alpha = 1;
  set(x, y, mix(get(x, y), c, alpha));
}

void Canvas::add(int x, int y, Rgb c, double amount) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  Rgb o = get(x, y);
  set(x, y, {o.r + int(c.r * amount), o.g + int(c.g * amount), o.b + int(c.b * amount)});
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Rgb c) { blendRect(x1, y1, x2, y2, c, 1.0); }

// Corners may come in either order. A rectangle wholly outside ends up with its start beyond its
// end after the clipping, so the loops do nothing.
void Canvas::blendRect(int x1, int y1, int x2, int y2, Rgb c, double alpha) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, w - 1);
  y2 = std::min(y2, h - 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) blend(x, y, c, alpha);
}

void Canvas::frame(int x1, int y1, int x2, int y2, Rgb c) {
  line(x1, y1, x2, y1, c);
  line(x2, y1, x2, y2, c);
  line(x2, y2, x1, y2, c);
  line(x1, y2, x1, y1, c);
}

// Bresenham's line, both end points included; dy is kept negative so that one error term serves
// both axes. From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void Canvas::line(int x1, int y1, int x2, int y2, Rgb c, double alpha) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    blend(x1, y1, c, alpha);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Canvas::verticalGradient(int y1, int y2, Rgb top, Rgb bottom) {
  for (int y = y1; y <= y2; ++y) {
    // A gradient of a single row would otherwise divide by zero.
    double t = y2 == y1 ? 0 : double(y - y1) / (y2 - y1);
    Rgb c = mix(top, bottom, t);
    for (int x = 0; x < w; ++x) set(x, y, c);
  }
}

void Canvas::disc(double cx, double cy, double radius, Rgb c, double alpha) {
  int x1 = int(cx - radius - 1), x2 = int(cx + radius + 1);
  int y1 = int(cy - radius - 1), y2 = int(cy + radius + 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Softens the rim over one pixel, measured from pixel centres: with radius 3, distance 2.5
      // gives full cover, 3 gives half and 3.5 none.
      double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
      if (cover > 0) blend(x, y, c, cover * alpha);
    }
}

void Canvas::glow(double cx, double cy, double radius, Rgb c, double strength) {
  int x1 = int(cx - radius), x2 = int(cx + radius);
  int y1 = int(cy - radius), y2 = int(cy + radius);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double d = std::hypot(x - cx, y - cy) / radius;
      // The light falls off with the square, so halfway out a strength of 0.8 adds 0.2 of the
      // colour.
      if (d < 1) add(x, y, c, strength * (1 - d) * (1 - d));
    }
}

void Canvas::scanlines(double darken) {
  for (int y = 1; y < h; y += 2)
    for (int x = 0; x < w; ++x) set(x, y, scale(get(x, y), 1.0 - darken));
}

void Canvas::noise(Random& rng, double amount) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // One value serves all three channels, which keeps the grain grey. An amount of 0.1 shifts
      // them by -12 to 12.
      int n = int((rng.unit() - 0.5) * amount * 255);
      Rgb o = get(x, y);
      set(x, y, {o.r + n, o.g + n, o.b + n});
    }
}

void Canvas::panel(int x1, int y1, int x2, int y2, Rgb body, Rgb edge, double alpha) {
  blendRect(x1, y1, x2, y2, body, alpha);
  frame(x1, y1, x2, y2, edge);
  frame(x1 + 1, y1 + 1, x2 - 1, y2 - 1, scale(edge, 0.35));
  // corner ticks, a small flourish of the terminal style
  for (int i = 0; i < 6; ++i) {
    set(x1 + i, y1 - 1, edge);
    set(x2 - i, y2 + 1, edge);
  }
}

int Canvas::text(int x, int y, const std::string& s, Rgb c, int scl) {
  // Without a font the width is still reported, so layouts that depend on it stay the same.
  if (!fontReady()) return textWidth(s, scl);
  int cx = x;
  for (unsigned char ch : s) {
    const uint8_t* box = platform::fontGlyph(ch);
    if (box) {
      for (int by = 0; by < platform::kGlyphBoxHeight; ++by)
        for (int bx = 0; bx < platform::kGlyphBoxWidth; ++bx) {
          int cover = box[by * platform::kGlyphBoxWidth + bx];
          if (cover == 0) continue;
          // the render device's own rule: a glyph pixel is ink from coverage 100 on
          double a = cover >= 100 ? 1.0 : 0.0;
          if (a <= 0) continue;
          // Box column kGlyphBoxLeft lands on the pen position, so earlier columns draw to its
          // left.
          int px = cx + (bx - platform::kGlyphBoxLeft) * scl;
          int py = y + (by - platform::kGlyphBoxTop) * scl;
          for (int sy = 0; sy < scl; ++sy)
            for (int sx = 0; sx < scl; ++sx) blend(px + sx, py + sy, c, a);
        }
    }
    // The pen also advances for a character without a glyph, in step with textWidth.
    cx += 7 * scl;
  }
  return cx - x;
}

int Canvas::shadowText(int x, int y, const std::string& s, Rgb c, int scl) {
  text(x + scl, y + scl, s, {0, 0, 0}, scl);
  return text(x, y, s, c, scl);
}

void Canvas::glowText(int x, int y, const std::string& s, Rgb c, int scl, Rgb halo) {
  // Draw the text into a mask, blur it (a box blur across, then down) for
  // the halo, then the sharp text over a faint offset copy.
  int tw = textWidth(s, scl) + 40, th = 13 * scl + 40;
  // The 20-pixel margin on every side gives the blur room to spread; the halo is later added at x
  // - 20, y - 20 to line up again.
  Canvas mask(tw, th);
  mask.text(20, 20, s, {255, 255, 255}, scl);
  std::vector<double> a(size_t(tw) * th), b(size_t(tw) * th);
  for (int yy = 0; yy < th; ++yy)
    for (int xx = 0; xx < tw; ++xx) a[size_t(yy) * tw + xx] = mask.get(xx, yy).r / 255.0;
  int radius = std::max(2, scl * 2);
  // Pass 0 reads a and writes b, pass 1 reads b and writes a, so the finished blur is back in a.
  for (int pass = 0; pass < 2; ++pass) {
    for (int yy = 0; yy < th; ++yy)
      for (int xx = 0; xx < tw; ++xx) {
        double sum = 0;
        int n = 0;
        for (int k = -radius; k <= radius; ++k) {
          int q = pass == 0 ? xx + k : yy + k;
          // Samples off the mask are skipped and not counted in n, so the average is not pulled
          // down near the edges.
          if (q < 0 || q >= (pass == 0 ? tw : th)) continue;
          sum += pass == 0 ? a[size_t(yy) * tw + q] : b[size_t(q) * tw + xx];
          ++n;
        }
        (pass == 0 ? b : a)[size_t(yy) * tw + xx] = sum / n;
      }
  }
  for (int yy = 0; yy < th; ++yy)
    for (int xx = 0; xx < tw; ++xx) add(x - 20 + xx, y - 20 + yy, halo, std::min(1.0, a[size_t(yy) * tw + xx] * 1.6));
  text(x + 2, y + 2, s, scale(halo, 0.2), scl);
  text(x, y, s, c, scl);
}

// Copies every pixel opaquely, black ones included.
void Canvas::paste(const Canvas& other, int x, int y) {
  for (int yy = 0; yy < other.height(); ++yy)
    for (int xx = 0; xx < other.width(); ++xx) set(x + xx, y + yy, other.get(xx, yy));
}
