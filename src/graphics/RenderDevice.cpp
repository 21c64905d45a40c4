#include "graphics/RenderDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/LogFile.h"
#include "platform/platform.h"
#include "shell/Settings.h"

namespace {

constexpr int W = RenderDevice::kBufferWidth;
constexpr int H = RenderDevice::kBufferHeight;

// A glyph pixel counts as ink from this coverage on: the text is solid
// colour over a black shadow, so crisp edges read best.
constexpr int kInkThreshold = 100;

constexpr uint32_t kBlack = 0;
constexpr uint32_t kPointerGrey = 0xc0c0c0;

void copyName(char* dest, size_t size, const char* src) {
  if (!src) src = "";
  size_t n = strnlen(src, size - 1);
  memcpy(dest, src, n);
  dest[n] = 0;
}

}  // namespace

RenderDevice::RenderDevice()
    : pixels(new uint32_t[static_cast<size_t>(W) * H]()), glyphs(new GlyphCache) {}

RenderDevice::~RenderDevice() = default;

uint32_t RenderDevice::pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= W || y >= H) return 0;
  return pixels[static_cast<size_t>(y) * W + x];
}

const BitmapSlot& RenderDevice::slot(int32_t index) const {
  static const BitmapSlot none;
  return index >= 0 && index < kSlots ? slots[index] : none;
}

// ---------------------------------------------------------------- set-up

void RenderDevice::initDevice(int32_t w, int32_t h) {
  gDeviceLog.print("\n[kvne2] - initDevice()");

  fontReady = makeFont();
  if (fontReady) {
    gDeviceLog.print("\n[kvne2] - initDevice() - created font");
  } else {
    gDeviceLog.print("\n[kvne2] - initDevice() - failed to create font : %s", platform::fontError());
  }

  // The back buffer starts out as the black picture; without it, plain black.
  int errorCode = 0;
  if (!platform::loadPictureScaled("kvn-graphics/img-black.bmp", W, H, pixels.get(), &errorCode)) {
    memset(pixels.get(), 0, sizeof(uint32_t) * static_cast<size_t>(W) * H);
  }
  backBufferMade = 1;
  gDeviceLog.print("\n[kvne2] - initDevice() - created backbuffer");

  textRgb = packRgb(gSettings.textRed, gSettings.textGreen, gSettings.textBlue);
  gDeviceLog.print("\n[kvne2] - initDevice() - selected font");

  width = w;
  height = h;
}

namespace {

// A glyph's pixels on a grid a little larger than the font's box, so that
// the shadow's offsets still fit. Cell origin at (kPadLeft, kPadTop).
constexpr int kPadLeft = platform::kGlyphBoxLeft, kPadTop = platform::kGlyphBoxTop + 1;
constexpr int kGridW = platform::kGlyphBoxWidth + 1, kGridH = platform::kGlyphBoxHeight + 2;
using Grid = uint8_t[kGridH][kGridW];

// Appends the runs of one grid as the next byte's runs: cells of 1 are
// shadow, of 2 ink; a run holds cells of one kind. A full table (never with
// a sane face) cuts the glyph short.
void addRuns(GlyphRuns& runs, int& count, const Grid& grid) {
  for (int gy = 0; gy < kGridH; ++gy) {
    int gx = 0;
    while (gx < kGridW) {
      const uint8_t kind = grid[gy][gx];
      if (!kind) {
        ++gx;
        continue;
      }
      const int start = gx;
      while (gx < kGridW && grid[gy][gx] == kind) ++gx;
      if (count == GlyphRuns::kMaxSpans) return;
      GlyphSpan& s = runs.spans[count++];
      s.dx = static_cast<int8_t>(start - kPadLeft);
      s.dy = static_cast<int8_t>(gy - kPadTop);
      s.length = static_cast<uint8_t>(gx - start);
      s.offset = s.dy * W + s.dx;
      s.ink = kind == 2;
      runs.minDx = std::min(runs.minDx, static_cast<int>(s.dx));
      runs.maxDx = std::max(runs.maxDx, s.dx + s.length - 1);
      runs.minDy = std::min(runs.minDy, static_cast<int>(s.dy));
      runs.maxDy = std::max(runs.maxDy, static_cast<int>(s.dy));
    }
  }
}

}  // namespace

int RenderDevice::makeFont() {
  GlyphCache& cache = *glyphs;
  cache = GlyphCache{};
  if (!platform::fontOpen()) return 0;

  GlyphRuns* const all[] = {&cache.ink, &cache.shadow, &cache.combined};
  int counts[3] = {0, 0, 0};
  for (GlyphRuns* runs : all) {
    runs->minDx = runs->minDy = 1000;
    runs->maxDx = runs->maxDy = -1000;
  }
  for (int c = 0; c < 256; ++c) {
    for (int k = 0; k < 3; ++k) all[k]->first[c] = static_cast<uint16_t>(counts[k]);
    cache.tame[c] = 1;
    const uint8_t* box = platform::fontGlyph(static_cast<unsigned char>(c));
    if (!box) continue;
    Grid ink = {}, shadow = {}, combined = {};
    for (int by = 0; by < platform::kGlyphBoxHeight; ++by) {
      for (int bx = 0; bx < platform::kGlyphBoxWidth; ++bx) {
        if (box[by * platform::kGlyphBoxWidth + bx] < kInkThreshold) continue;
        const int gx = bx, gy = by + 1;  // box origin to grid origin: one row down
        ink[gy][gx] = 2;
        shadow[gy + 1][gx + 1] = 1;
        shadow[gy - 1][gx + 1] = 1;
        // Inside the cell, with room for its shadow in a 13-pixel line, and
        // not reaching the next cell's shadow.
        const int dx = gx - kPadLeft, dy = gy - kPadTop;
        if (dx < 0 || dx > kCellWidth || dy < 0 || dy > kLineHeight - 2) cache.tame[c] = 0;
      }
    }
    for (int gy = 0; gy < kGridH; ++gy)
      for (int gx = 0; gx < kGridW; ++gx) combined[gy][gx] = ink[gy][gx] ? 2 : shadow[gy][gx];
    addRuns(cache.ink, counts[0], ink);
    addRuns(cache.shadow, counts[1], shadow);
    addRuns(cache.combined, counts[2], combined);
  }
  for (int k = 0; k < 3; ++k) {
    all[k]->first[256] = static_cast<uint16_t>(counts[k]);
    if (all[k]->minDx > all[k]->maxDx) all[k]->minDx = all[k]->maxDx = all[k]->minDy = all[k]->maxDy = 0;
  }
  return 1;
}

// ---------------------------------------------------------------- bitmaps

int RenderDevice::loadSlotPicture(BitmapSlot& s, int* errorCode) {
  s.loaded = 0;
  if (s.width <= 0 || s.height <= 0) {
    *errorCode = platform::PICTURE_BAD_SIZE;
    return 0;
  }
  if (s.width > kMaxPictureSide || s.height > kMaxPictureSide) {
    *errorCode = platform::PICTURE_NO_MEMORY;
    return 0;
  }
  if (!s.pixels) s.pixels.reset(new uint32_t[static_cast<size_t>(s.width) * s.height]);
  if (!platform::loadPictureScaled(s.fileName, s.width, s.height, s.pixels.get(), errorCode)) {
    return 0;
  }
  s.loaded = 1;
  return 1;
}

int32_t RenderDevice::loadBitmap(const char* fileName, int32_t w, int32_t h) {
  int32_t index = -1;
  for (int32_t i = 0; i < kSlots; ++i) {
    if (!slots[i].inUse) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    gDeviceLog.print("\n[kvne2] - loadBitmap() - Failed to allocate slot!");
    return -1;
  }
  gDeviceLog.print("\n[kvne2] - loadBitmap() - loading new bitmap (%dx%d), slot : %d", w, h, index);

  BitmapSlot& s = slots[index];
  s.width = w;
  s.height = h;
  copyName(s.fileName, sizeof s.fileName, fileName);
  s.inUse = 1;
  s.pixels.reset();

  int errorCode = 0;
  int ok = loadSlotPicture(s, &errorCode);
  if (!ok) {
    gDeviceLog.print("\n[kvne2] - loadBitmap() - failed to load : %s", s.fileName);
    gDeviceLog.print("\n[kvne2] - loadBitmap() - Error code : %d", errorCode);
  }
  if (!ok) {
    errorCode = 0;
    if (!loadSlotPicture(s, &errorCode)) {
      gDeviceLog.print("\n[kvne2] - loadBitmap() - second attempt - failed to load : %s", s.fileName);
      gDeviceLog.print("\n[kvne2] - loadBitmap() - second attempt - Error code : %d", errorCode);
      s.pixels.reset();
    }
  }
  gDeviceLog.print("\n[kvne2] - loadBitmap() - bitmap loaded");
  return index;
}

void RenderDevice::freeBitmap(int32_t index) {
  if (index < 0 || index >= kSlots) return;
  BitmapSlot& s = slots[index];
  s.inUse = 0;
  s.loaded = 0;
  s.pixels.reset();
}

void RenderDevice::drawBitmap(int32_t x, int32_t y, int32_t index) {
  if (index < 0 || index >= kSlots) return;
  const BitmapSlot& s = slots[index];
  if (!s.inUse || !s.loaded || !s.pixels) return;

  // Clip the picture's rectangle to the buffer (64-bit: x + width may not fit).
  int64_t left = x, top = y;
  int64_t right = left + s.width, bottom = top + s.height;
  int64_t cl = left < 0 ? 0 : left, ct = top < 0 ? 0 : top;
  int64_t cr = right > W ? W : right, cb = bottom > H ? H : bottom;
  if (cl >= cr || ct >= cb) return;

  const size_t rowPixels = static_cast<size_t>(cr - cl);
  const uint32_t* src = s.pixels.get() + static_cast<size_t>(ct - top) * s.width + (cl - left);
  uint32_t* dst = pixels.get() + static_cast<size_t>(ct) * W + cl;
  for (int64_t row = ct; row < cb; ++row) {
    memcpy(dst, src, rowPixels * sizeof(uint32_t));
    src += s.width;
    dst += W;
  }
}

// ---------------------------------------------------------------- frame

void RenderDevice::endFrame() {
  if (!backBufferMade) gDeviceLog.print("\n[kvne2] - endFrame() - failed : hdcBackBuffer = 0");
  if (!platform::presentFrame(pixels.get(), W, H)) {
    gDeviceLog.print("\n[kvne2] - endFrame() - failed : BitBlt");
  }
}

// ---------------------------------------------------------------- text

void RenderDevice::drawGlyph(int32_t x, int32_t y, unsigned char c, const GlyphRuns& cache,
                             const uint32_t* colours) {
  const GlyphSpan* s = cache.spans + cache.first[c];
  const GlyphSpan* end = cache.spans + cache.first[c + 1];
  if (s == end) return;
  uint32_t* buf = pixels.get();

  if (x + cache.minDx >= 0 && x + cache.maxDx < W && y + cache.minDy >= 0 && y + cache.maxDy < H) {
    uint32_t* corner = buf + static_cast<size_t>(y) * W + x;
    for (; s != end; ++s) {
      uint32_t* p = corner + s->offset;
      const uint32_t colour = colours[s->ink];
      for (int i = 0; i < s->length; ++i) p[i] = colour;
    }
    return;
  }
  for (; s != end; ++s) {
    int32_t py = y + s->dy;
    if (py < 0 || py >= H) continue;
    int32_t px0 = x + s->dx, px1 = px0 + s->length;
    if (px0 < 0) px0 = 0;
    if (px1 > W) px1 = W;
    uint32_t* p = buf + static_cast<size_t>(py) * W;
    const uint32_t colour = colours[s->ink];
    for (int32_t px = px0; px < px1; ++px) p[px] = colour;
  }
}

void RenderDevice::drawTextPass(int32_t x, int32_t y, const char* text, const GlyphRuns& runs,
                                const uint32_t* colours) {
  // Positions in 64 bits: a far-off start point must not overflow. A glyph
  // reaches at most a few pixels outside its cell, so cells further out than
  // kMargin are skipped without looking at them.
  constexpr int64_t kMargin = 16;
  int64_t cx = x, cy = y;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    unsigned char c = *p;
    if (c == '\n' || c == '\r') {
      if (c == '\r' && p[1] == '\n') ++p;  // CR LF is one line break
      cx = x;
      cy += kLineHeight;
      if (cy > H + kMargin) return;  // every later line is below the buffer
      continue;
    }
    if (cx > -kMargin && cx < W + kMargin && cy > -kMargin && cy < H + kMargin) {
      drawGlyph(static_cast<int32_t>(cx), static_cast<int32_t>(cy), c, runs, colours);
    }
    if (cx < W + kMargin) cx += kCellWidth;
  }
}

void RenderDevice::drawText(int32_t x, int32_t y, const char* text) {
  if (!text || !fontReady) return;
  // Black at (x + 1, y + 1) and at (x + 1, y - 1), then the colour at (x, y).
  const GlyphCache& cache = *glyphs;
  int tame = 1;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && tame; ++p) {
    tame = cache.tame[*p];
  }
  if (tame) {
    const uint32_t colours[2] = {kBlack, textRgb};
    drawTextPass(x, y, text, cache.combined, colours);
    return;
  }
  const uint32_t black[2] = {kBlack, kBlack}, colour[2] = {textRgb, textRgb};
  drawTextPass(x, y, text, cache.shadow, black);
  drawTextPass(x, y, text, cache.ink, colour);
}

// ---------------------------------------------------------------- lines

// A one-pixel line from (x1, y1) towards (x2, y2); the end point is not
// drawn. Pixel i of the major axis sits at the minor offset i * d / D
// rounded to nearest, so the part inside the buffer can be started at any i
// without walking the part outside it.
void RenderDevice::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red,
                            int32_t green, int32_t blue) {
  const uint32_t colour = packRgb(red, green, blue);
  const int64_t dx = static_cast<int64_t>(x2) - x1, dy = static_cast<int64_t>(y2) - y1;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  if (major == 0) return;  // a single point: the end point, so nothing

  // Steps i in [0, major) along the major axis; keep those whose major
  // coordinate lies inside the buffer.
  const int64_t m0 = xMajor ? x1 : y1, ms = xMajor ? sx : sy;
  const int64_t limit = xMajor ? W : H;
  int64_t iLo = 0, iHi = major - 1;
  if (ms > 0) {
    if (m0 < 0) iLo = -m0;
    if (m0 + iHi > limit - 1) iHi = limit - 1 - m0;
  } else {
    if (m0 > limit - 1) iLo = m0 - (limit - 1);
    if (m0 - iHi < 0) iHi = m0;
  }
  if (iLo > iHi) return;

  const int64_t n0 = xMajor ? y1 : x1, ns = xMajor ? sy : sx;
  const int64_t nLimit = xMajor ? H : W;
  const int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
  // offset(i) = (2 * i * minor + major) / (2 * major); kept as quotient and
  // remainder, stepped by 2 * minor (minor <= major, so at most one carry).
  // 128-bit product: i and minor may each approach 2^32.
  __int128 num = static_cast<__int128>(iLo) * twoMinor + major;
  int64_t offset = static_cast<int64_t>(num / twoMajor);
  int64_t rem = static_cast<int64_t>(num % twoMajor);
  uint32_t* buf = pixels.get();
  for (int64_t i = iLo; i <= iHi; ++i) {
    const int64_t m = m0 + ms * i, n = n0 + ns * offset;
    if (n >= 0 && n < nLimit) {
      const int64_t px = xMajor ? m : n, py = xMajor ? n : m;
      buf[py * W + px] = colour;
    }
    rem += twoMinor;
    if (rem >= twoMajor) {
      rem -= twoMajor;
      ++offset;
    }
  }
}

void RenderDevice::drawFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red,
                             int32_t green, int32_t blue) {
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (y2 < 0) y2 = 0;
  if (x1 > width - 1) x1 = width - 1;
  if (x2 > width - 1) x2 = width - 1;
  if (y1 > height - 1) y1 = height - 1;
  if (y2 > height - 1) y2 = height - 1;
  drawLine(x1, y1, x2, y1, red, green, blue);
  drawLine(x2, y1, x2, y2, red, green, blue);
  drawLine(x2, y2, x1, y2, red, green, blue);
  drawLine(x1, y2, x1, y1, red, green, blue);
}

void RenderDevice::drawCrosshair(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue) {
  if (x < 5) x = 5;
  if (x > width - 6) x = width - 6;
  if (y < 5) y = 5;
  if (y > height - 6) y = height - 6;
  drawLine(x - 5, y, x - 3, y, red, green, blue);
  drawLine(x + 3, y, x + 5, y, red, green, blue);
  drawLine(x, y - 5, x, y - 3, red, green, blue);
  drawLine(x, y + 3, x, y + 5, red, green, blue);
}

void RenderDevice::drawPointer(int32_t x, int32_t y) {
  if (x > width - 15) x = width - 15;
  if (y > height - 15) y = height - 15;
  // Far off to the left or top: nothing of the arrow would show, and x + 16
  // must not overflow either way.
  if (x < -20 || y < -20) return;
  for (int down = 0; down < 2; ++down) {
    const int32_t sy = y + down;
    drawLine(x + 1, sy, x + 16, sy + 8, 0, 0, 0);
    drawLine(x + 1, sy, x + 9, sy + 15, 0, 0, 0);
    drawLine(x + 16, sy + 8, x + 9, sy + 8, 0, 0, 0);
    drawLine(x + 9, sy + 15, x + 9, sy + 8, 0, 0, 0);
  }
  const int r = (kPointerGrey >> 16) & 0xff, g = (kPointerGrey >> 8) & 0xff, b = kPointerGrey & 0xff;
  drawLine(x, y, x + 15, y + 8, r, g, b);
  drawLine(x, y, x + 8, y + 15, r, g, b);
  drawLine(x + 15, y + 8, x + 8, y + 8, r, g, b);
  drawLine(x + 8, y + 15, x + 8, y + 8, r, g, b);
}
