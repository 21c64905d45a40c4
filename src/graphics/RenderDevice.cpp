#include "graphics/RenderDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/AssetNames.h"
#include "engine/LogFile.h"
#include "platform/platform.h"
#include "engine/Settings.h"

namespace {

constexpr int W = RenderDevice::kBufferWidth;
constexpr int H = RenderDevice::kBufferHeight;

// A glyph pixel counts as ink from this coverage on: the text is solid
// colour over a black shadow, so crisp edges read best.
constexpr int kInkThreshold = 100;

constexpr uint32_t kBlack = 0;
constexpr uint32_t kPointerGrey = 0xc0c0c0;

// The part of the screen inside [left, right) x [top, bottom).
PixelBox clipToScreen(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  auto clamp = [](int64_t v, int64_t limit) { return static_cast<int32_t>(v < 0 ? 0 : v > limit ? limit : v); };
  return {clamp(left, W), clamp(top, H), clamp(right, W), clamp(bottom, H)};
}

uint64_t fold(uint64_t h, uint64_t value) { return mix64(h ^ value) + 0x9e3779b97f4a7c15ull; }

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
  playCalls();
  return pixels[static_cast<size_t>(y) * W + x];
}

uint32_t* RenderDevice::backBuffer() {
  playCalls();
  tiles.forgetAll();
  return pixels.get();
}

const uint32_t* RenderDevice::backBuffer() const {
  playCalls();
  return pixels.get();
}

const BitmapSlot& RenderDevice::slot(int32_t index) const {
  static const BitmapSlot none;
  return index >= 0 && index < kSlots ? slots[index] : none;
}

// ---------------------------------------------------------------- set-up

void RenderDevice::initDevice(int32_t w, int32_t h) {
  gDeviceLog.print("\n[kvne2] - initDevice()");

  // Calls made so far are drawn with the font and colour they were made with.
  playCalls();
  fontReady = makeFont();
  if (fontReady) {
    gDeviceLog.print("\n[kvne2] - initDevice() - created font");
  } else {
    gDeviceLog.print("\n[kvne2] - initDevice() - failed to create font : %s", platform::fontError());
  }

  // The back buffer starts out as the black picture; without it, plain black.
  int errorCode = 0;
  if (!platform::loadPictureScaled(kPictureBlack, W, H, pixels.get(), &errorCode)) {
    memset(pixels.get(), 0, sizeof(uint32_t) * static_cast<size_t>(W) * H);
  }
  tiles.forgetAll();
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
  // The platform's glyphs never change once the font is open, so their runs
  // are made by the first device only; later devices (a new game, the
  // tools' and tests' devices) copy them. Kept to the end of the process.
  static const GlyphCache* made = nullptr;
  if (made != nullptr) {
    cache = *made;
    return 1;
  }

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
  made = new GlyphCache(cache);
  return 1;
}

// ---------------------------------------------------------------- bitmaps

int RenderDevice::loadSlotPicture(BitmapSlot& s, int* errorCode) {
  s.loaded = 0;
  s.keepPixels = 0;
  if (s.width <= 0 || s.height <= 0) {
    *errorCode = platform::PICTURE_BAD_SIZE;
    return 0;
  }
  if (s.width > kMaxPictureSide || s.height > kMaxPictureSide) {
    *errorCode = platform::PICTURE_NO_MEMORY;
    return 0;
  }
  int64_t sourcePixels = 0;
  s.pixels = store.get(s.fileName, s.width, s.height, errorCode, &sourcePixels);
  if (!s.pixels) return 0;
  s.keepPixels = sourcePixels > kKeepAbovePixels;
  if (s.tinted) {
    // The store's pixels are shared with every slot showing the file: a
    // tinted slot draws from a copy of its own.
    const size_t n = static_cast<size_t>(s.width) * s.height;
    std::shared_ptr<uint32_t> tinted(new uint32_t[n], std::default_delete<uint32_t[]>());
    const uint32_t* from = s.pixels.get();
    uint32_t* p = tinted.get();
    const uint32_t red = (s.tint >> 16) & 0xff, green = (s.tint >> 8) & 0xff, blue = s.tint & 0xff;
    for (size_t i = 0; i < n; ++i) {
      const uint32_t r = (from[i] >> 16) & 0xff, g = (from[i] >> 8) & 0xff, b = from[i] & 0xff;
      const uint32_t level = r > g ? (r > b ? r : b) : (g > b ? g : b);
      p[i] = ((red * level / 255) << 16) | ((green * level / 255) << 8) | (blue * level / 255);
    }
    s.pixels = std::move(tinted);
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

  // Calls made before still show the slot's old picture.
  playCalls();
  BitmapSlot& s = slots[index];
  s.loadNumber = ++loadsMade;
  s.width = w;
  s.height = h;
  copyName(s.fileName, sizeof s.fileName, fileName);
  s.inUse = 1;
  s.pixels.reset();
  s.lastDrawn = framesEnded;
  s.tinted = 0;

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
  playCalls();
  BitmapSlot& s = slots[index];
  s.loadNumber = ++loadsMade;
  s.inUse = 0;
  s.loaded = 0;
  s.pixels.reset();
}

void RenderDevice::tintBitmap(int32_t index, uint32_t rgb) {
  if (index < 0 || index >= kSlots || !slots[index].inUse) return;
  // Calls made before still show the picture as it was.
  playCalls();
  BitmapSlot& s = slots[index];
  s.tinted = 1;
  s.tint = rgb & 0xFFFFFFu;
  s.loadNumber = ++loadsMade;
  // Decoded again, in the tint, at once (it was loaded) or when drawn next.
  if (s.loaded && s.pixels) {
    int errorCode = 0;
    if (!loadSlotPicture(s, &errorCode)) s.pixels.reset();
  }
}

void RenderDevice::drawBitmap(int32_t x, int32_t y, int32_t index) {
  if (index < 0 || index >= kSlots) return;
  BitmapSlot& s = slots[index];
  if (!s.inUse || !s.loaded) return;
  if (!s.pixels) {
    // Let go of while it was not drawn: the same file gives the same
    // pixels (a file gone since draws nothing from now on).
    int errorCode = 0;
    if (!loadSlotPicture(s, &errorCode)) {
      s.pixels.reset();
      return;
    }
  }
  s.lastDrawn = framesEnded;
  DrawCall call;
  call.kind = DrawCall::BITMAP;
  call.x1 = x;
  call.y1 = y;
  call.x2 = index;
  // 64-bit: x + width may not fit.
  call.box = clipToScreen(x, y, static_cast<int64_t>(x) + s.width, static_cast<int64_t>(y) + s.height);
  record(call);
}

void RenderDevice::playBitmap(const DrawCall& call, const PixelBox& clip) const {
  const BitmapSlot& s = slots[call.x2];
  const int64_t left = call.x1, top = call.y1;
  const PixelBox part = intersect(call.box, clip);
  if (part.empty()) return;
  const size_t rowPixels = static_cast<size_t>(part.right - part.left);
  const uint32_t* src = s.pixels.get() + static_cast<size_t>(part.top - top) * s.width + (part.left - left);
  uint32_t* dst = pixels.get() + static_cast<size_t>(part.top) * W + part.left;
  for (int32_t row = part.top; row < part.bottom; ++row) {
    memcpy(dst, src, rowPixels * sizeof(uint32_t));
    src += s.width;
    dst += W;
  }
}

// ---------------------------------------------------------------- frame

void RenderDevice::endFrame() {
  playCalls();
  if (!backBufferMade) gDeviceLog.print("\n[kvne2] - endFrame() - failed : hdcBackBuffer = 0");
  if (!platform::presentFrame(pixels.get(), W, H)) {
    gDeviceLog.print("\n[kvne2] - endFrame() - failed : BitBlt");
  }
  ++framesEnded;
  if (framesEnded % 60 == 0) releaseIdlePictures();
}

void RenderDevice::releaseIdlePictures() {
  // Only after the calls were played: no call of this frame still needs them.
  for (BitmapSlot& s : slots) {
    if (s.inUse && s.pixels && !s.keepPixels && framesEnded - s.lastDrawn > kIdleFrames) s.pixels.reset();
  }
}

// ---------------------------------------------------------------- calls

void RenderDevice::record(DrawCall& call) {
  if (call.box.empty()) return;  // nothing of it can show
  calls.push_back(call);
  if (calls.size() >= kMaxCalls) playCalls();
}

void RenderDevice::playCalls() const {
  // Nothing drawn since the last look leaves the buffer as the tiles kept
  // describe it.
  if (calls.empty()) return;
  tiles.begin();
  for (const DrawCall& call : calls) {
    uint64_t h = fold(call.kind | (static_cast<uint64_t>(call.runs) << 8), static_cast<uint32_t>(call.x1));
    h = fold(h, static_cast<uint32_t>(call.y1));
    h = fold(h, static_cast<uint32_t>(call.x2) | (static_cast<uint64_t>(static_cast<uint32_t>(call.y2)) << 32));
    h = fold(h, call.colours[0] | (static_cast<uint64_t>(call.colours[1]) << 32));
    if (call.kind == DrawCall::BITMAP) h = fold(h, slots[call.x2].loadNumber);
    if (call.kind == DrawCall::TEXT) {
      // FNV-1a over the text's bytes.
      uint64_t t = 0xcbf29ce484222325ull;
      for (const char* p = &texts[call.textAt]; *p; ++p) t = (t ^ static_cast<unsigned char>(*p)) * 0x100000001b3ull;
      h = fold(h, t);
    }
    tiles.add(call.box, h);
  }
  tiles.finish(changedParts);
  for (const PixelBox& part : changedParts) {
    for (const DrawCall& call : calls) {
      const PixelBox clip = intersect(call.box, part);
      if (!clip.empty()) playCall(call, clip);
    }
  }
  calls.clear();
  texts.clear();
}

void RenderDevice::playCall(const DrawCall& call, const PixelBox& clip) const {
  switch (call.kind) {
    case DrawCall::BITMAP: playBitmap(call, clip); break;
    case DrawCall::LINE: playLine(call, clip); break;
    case DrawCall::TEXT: {
      const GlyphCache& cache = *glyphs;
      const GlyphRuns& runs = call.runs == 0 ? cache.ink : call.runs == 1 ? cache.shadow : cache.combined;
      playText(call.x1, call.y1, &texts[call.textAt], runs, call.colours, clip);
      break;
    }
  }
}

// ---------------------------------------------------------------- text

void RenderDevice::playGlyph(int32_t x, int32_t y, unsigned char c, const GlyphRuns& cache,
                             const uint32_t* colours, const PixelBox& clip) const {
  const GlyphSpan* s = cache.spans + cache.first[c];
  const GlyphSpan* end = cache.spans + cache.first[c + 1];
  if (s == end) return;
  uint32_t* buf = pixels.get();

  if (x + cache.minDx >= clip.left && x + cache.maxDx < clip.right && y + cache.minDy >= clip.top &&
      y + cache.maxDy < clip.bottom) {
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
    if (py < clip.top || py >= clip.bottom) continue;
    int32_t px0 = x + s->dx, px1 = px0 + s->length;
    if (px0 < clip.left) px0 = clip.left;
    if (px1 > clip.right) px1 = clip.right;
    uint32_t* p = buf + static_cast<size_t>(py) * W;
    const uint32_t colour = colours[s->ink];
    for (int32_t px = px0; px < px1; ++px) p[px] = colour;
  }
}

namespace {
// A glyph reaches at most a few pixels outside its cell, so cells further
// out than this are skipped without looking at them.
constexpr int64_t kMargin = 16;
}  // namespace

void RenderDevice::playText(int32_t x, int32_t y, const char* text, const GlyphRuns& runs,
                            const uint32_t* colours, const PixelBox& clip) const {
  // Positions in 64 bits: a far-off start point must not overflow.
  int64_t cx = x, cy = y;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    unsigned char c = *p;
    if (c == '\n' || c == '\r') {
      if (c == '\r' && p[1] == '\n') ++p;  // CR LF is one line break
      cx = x;
      cy += kLineHeight;
      if (cy > clip.bottom + kMargin) return;  // every later line is below
      continue;
    }
    if (cx > clip.left - kMargin && cx < clip.right + kMargin && cy > clip.top - kMargin &&
        cy < clip.bottom + kMargin) {
      playGlyph(static_cast<int32_t>(cx), static_cast<int32_t>(cy), c, runs, colours, clip);
    }
    if (cx < W + kMargin) cx += kCellWidth;
  }
}

void RenderDevice::recordText(int32_t x, int32_t y, const char* text, size_t length, uint8_t runs,
                              const uint32_t* colours) {
  DrawCall call;
  call.kind = DrawCall::TEXT;
  call.runs = runs;
  call.x1 = x;
  call.y1 = y;
  call.colours[0] = colours[0];
  call.colours[1] = colours[1];
  // The box: every cell of the longest line and of every line, widened by
  // how far the runs reach out of a cell.
  const GlyphCache& cache = *glyphs;
  const GlyphRuns& r = runs == 0 ? cache.ink : runs == 1 ? cache.shadow : cache.combined;
  int64_t lines = 1, column = 0, widest = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '\n' || *p == '\r') {
      if (*p == '\r' && p[1] == '\n') ++p;
      ++lines;
      column = 0;
      continue;
    }
    ++column;
    if (column > widest) widest = column;
  }
  if (widest == 0) return;
  call.box = clipToScreen(static_cast<int64_t>(x) + r.minDx, static_cast<int64_t>(y) + r.minDy,
                          static_cast<int64_t>(x) + (widest - 1) * kCellWidth + r.maxDx + 1,
                          static_cast<int64_t>(y) + (lines - 1) * kLineHeight + r.maxDy + 1);
  if (call.box.empty()) return;
  call.textAt = static_cast<uint32_t>(texts.size());
  texts.insert(texts.end(), text, text + length);
  texts.push_back(0);
  record(call);
}

void RenderDevice::drawText(int32_t x, int32_t y, const char* text) {
  if (!text || !fontReady) return;
  // Black at (x + 1, y + 1) and at (x + 1, y - 1), then the colour at (x, y).
  const GlyphCache& cache = *glyphs;
  int tame = 1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  for (; *p; ++p) tame &= cache.tame[*p];
  const size_t length = static_cast<size_t>(reinterpret_cast<const char*>(p) - text);
  if (tame) {
    const uint32_t colours[2] = {kBlack, textRgb};
    recordText(x, y, text, length, 2, colours);
    return;
  }
  const uint32_t black[2] = {kBlack, kBlack}, colour[2] = {textRgb, textRgb};
  recordText(x, y, text, length, 1, black);
  recordText(x, y, text, length, 0, colour);
}

// ---------------------------------------------------------------- lines

// A one-pixel line from (x1, y1) towards (x2, y2); the end point is not
// drawn.
void RenderDevice::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red,
                            int32_t green, int32_t blue) {
  if (x1 == x2 && y1 == y2) return;  // a single point: the end point, so nothing
  DrawCall call;
  call.kind = DrawCall::LINE;
  call.x1 = x1;
  call.y1 = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.colours[0] = packRgb(red, green, blue);
  call.box = clipToScreen(x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, static_cast<int64_t>(x1 < x2 ? x2 : x1) + 1,
                          static_cast<int64_t>(y1 < y2 ? y2 : y1) + 1);
  record(call);
}

// Pixel i of the major axis sits at the minor offset i * d / D rounded to
// nearest, so the part inside the clip can be started at any i without
// walking the part outside it.
void RenderDevice::playLine(const DrawCall& call, const PixelBox& clip) const {
  const int64_t x1 = call.x1, y1 = call.y1, x2 = call.x2, y2 = call.y2;
  const uint32_t colour = call.colours[0];
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  if (major == 0) return;

  // Steps i in [0, major) along the major axis; keep those whose major
  // coordinate lies inside the clip.
  const int64_t m0 = xMajor ? x1 : y1, ms = xMajor ? sx : sy;
  const int64_t low = xMajor ? clip.left : clip.top, high = (xMajor ? clip.right : clip.bottom) - 1;
  int64_t iLo = 0, iHi = major - 1;
  if (ms > 0) {
    if (m0 < low) iLo = low - m0;
    if (m0 + iHi > high) iHi = high - m0;
  } else {
    if (m0 > high) iLo = m0 - high;
    if (m0 - iHi < low) iHi = m0 - low;
  }
  if (iLo > iHi) return;

  const int64_t n0 = xMajor ? y1 : x1, ns = xMajor ? sy : sx;
  const int64_t nLow = xMajor ? clip.top : clip.left, nHigh = xMajor ? clip.bottom : clip.right;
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
    if (n >= nLow && n < nHigh) {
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
