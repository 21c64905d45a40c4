// The game's only drawing path: an 800x600 back buffer in memory, 30 bitmap
// slots, a fixed bold monospaced font and a few primitives. endFrame hands
// the back buffer to the platform.
//
// Every primitive clips to the back buffer: nothing ever writes outside it,
// whatever coordinates the caller passes.
//
// The primitives are kept as a list of calls and played into the back
// buffer when the frame ends (or when someone looks at the buffer), and
// then only into the parts of the screen whose calls differ from the frame
// before (FrameTiles). A screen redrawn every frame from the background up
// costs about what changed, and the buffer holds exactly the pixels that
// drawing every call would have left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/FrameTiles.h"
#include "graphics/PictureStore.h"

struct BitmapSlot {
  int inUse = 0;
  int loaded = 0;              // 1 when the picture decoded; 0 draws nothing
  int32_t width = 0, height = 0;  // the size the caller asked for
  char fileName[800] = {};
  // width * height, 0x00RRGGBB, when loaded and drawn lately: a picture
  // not drawn for a while lets go of its pixels and takes them back from
  // the picture store (or its file) when it is drawn next. Shared with
  // the store and with other slots showing the same picture.
  std::shared_ptr<const uint32_t> pixels;
  // Set for a picture dear to decode (a file larger than the screen): it
  // keeps its pixels however long it is not drawn, so it never takes more
  // than a frame to come back.
  int keepPixels = 0;
  uint64_t loadNumber = 0;  // new with every load and free: which pixels the slot holds
  uint64_t lastDrawn = 0;   // the frame it was last drawn in (or loaded)
  int tinted = 0;           // 1: the picture is drawn in shades of tint
  uint32_t tint = 0;        // 0x00RRGGBB
};

// One recorded drawing call.
struct DrawCall {
  enum Kind : uint8_t { BITMAP, TEXT, LINE };
  Kind kind = LINE;
  uint8_t runs = 0;              // TEXT: 0 ink, 1 shadow, 2 combined
  int32_t x1 = 0, y1 = 0;        // LINE: from; BITMAP, TEXT: position
  int32_t x2 = 0, y2 = 0;        // LINE: to; BITMAP: x2 is the slot
  uint32_t colours[2] = {0, 0};  // LINE: colours[0]; TEXT: for shadow runs, for ink runs
  uint32_t textAt = 0;           // TEXT: the text, NUL-terminated, in the frame's store
  PixelBox box;                  // the screen part the call can reach
};

// One horizontal run of a glyph's pixels, relative to the top-left corner of
// its 7x13 character cell.
struct GlyphSpan {
  int32_t offset;  // dy * buffer width + dx: the run's start from the cell's corner
  int8_t dx, dy;
  uint8_t length;
  uint8_t ink;     // in the combined stamp: 1 ink, 0 shadow
};

// One set of runs per byte, with the box they cover relative to the cell
// (to skip clipping when a whole character lies inside the buffer).
struct GlyphRuns {
  static constexpr int kMaxSpans = 256 * 40;
  uint16_t first[257] = {};  // runs of byte c are first[c] .. first[c + 1] - 1
  GlyphSpan spans[kMaxSpans] = {};
  int minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
};

// Every byte's glyph, built once when the font is made: the ink, and its
// black shadow (the ink moved one pixel right and one up, and one right and
// one down, merged). All shadows of a text go down before any of its ink,
// so drawing the two stamps gives exactly the three passes of shadowed text.
//
// Most characters stay inside their cell (`tame`); there a later
// character's shadow can never reach an earlier one's ink, so a text made
// only of them is drawn in one pass with the combined stamp (shadow and ink
// together, ink winning).
struct GlyphCache {
  GlyphRuns ink;
  GlyphRuns shadow;
  GlyphRuns combined;
  uint8_t tame[256] = {};
};

class RenderDevice {
 public:
  static constexpr int kSlots = 30;
  static constexpr int kBufferWidth = 800;   // the back buffer's real size
  static constexpr int kBufferHeight = 600;
  static constexpr int kCellWidth = 7;       // one character of text
  static constexpr int kLineHeight = 13;     // one line of text
  static constexpr int kMaxPictureSide = 2048;  // larger slot sizes fail to load
  // A loaded picture not drawn in this many frames (about 3 s) lets go of
  // its pixels: the shell's pictures wait through a whole level, the
  // level's pop-ups and pictures through most of it, and decoding one again
  // takes a few milliseconds (the store often still holds it).
  static constexpr uint64_t kIdleFrames = 180;
  // A picture whose file holds more pixels than this (the screen's) costs
  // more than a frame to decode again and is never let go of while loaded.
  static constexpr int64_t kKeepAbovePixels = int64_t{kBufferWidth} * kBufferHeight;

  RenderDevice();  // all 30 slots free, a black back buffer
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  void initDevice(int32_t width, int32_t height);
  int32_t loadBitmap(const char* fileName, int32_t width, int32_t height);
  void drawBitmap(int32_t x, int32_t y, int32_t slot);
  void freeBitmap(int32_t slot);
  // Draws the slot's picture in shades of one colour from now on: each
  // pixel keeps its brightness (its brightest channel) and takes rgb's hue,
  // so a picture drawn in one colour can be shown in another. Until the
  // slot is loaded again or freed.
  void tintBitmap(int32_t slot, uint32_t rgb);
  void beginFrame(int32_t) {}
  void endFrame();
  void drawText(int32_t x, int32_t y, const char* text);
  void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green,
                int32_t blue);
  void drawFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green,
                 int32_t blue);
  void drawCrosshair(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue);
  void drawPointer(int32_t x, int32_t y);

  // Set by initDevice (800 and 600); the clamps of drawFrame, drawCrosshair
  // and drawPointer use them.
  int32_t width = 0, height = 0;

  // The back buffer, 0x00RRGGBB, kBufferWidth x kBufferHeight, row by row,
  // with every call made so far drawn. Writing into it is allowed: the next
  // frame is then drawn whole.
  uint32_t* backBuffer();
  const uint32_t* backBuffer() const;
  uint32_t pixel(int32_t x, int32_t y) const;  // 0 outside the buffer
  // A slot's record; an empty free slot for a number outside 0 to 29.
  const BitmapSlot& slot(int32_t index) const;
  int hasFont() const { return fontReady; }
  uint32_t textColour() const { return textRgb; }
  // The colour of the text drawn from now on (0x00RRGGBB).
  void setTextColour(uint32_t rgb) { textRgb = rgb & 0xFFFFFFu; }

 private:
  std::unique_ptr<uint32_t[]> pixels;
  std::unique_ptr<GlyphCache> glyphs;
  BitmapSlot slots[kSlots];
  PictureStore store;
  uint32_t textRgb = 0;
  int fontReady = 0;
  int backBufferMade = 0;  // set by initDevice

  uint64_t loadsMade = 0;
  uint64_t framesEnded = 0;

  void releaseIdlePictures();

  // The calls of the frame so far, the texts they draw, and what the last
  // played frame drew where (mutable: looking at the buffer plays them).
  mutable std::vector<DrawCall> calls;
  mutable std::vector<char> texts;
  mutable std::vector<PixelBox> changedParts;
  mutable FrameTiles tiles{kBufferWidth, kBufferHeight};
  // A caller that never ends a frame still gets its calls drawn.
  static constexpr size_t kMaxCalls = 1 << 16;

  int makeFont();
  int loadSlotPicture(BitmapSlot& s, int* errorCode);
  void record(DrawCall& call);
  void recordText(int32_t x, int32_t y, const char* text, size_t length, uint8_t runs,
                  const uint32_t* colours);
  // Plays the recorded calls into the parts of the screen that changed.
  void playCalls() const;
  void playCall(const DrawCall& call, const PixelBox& clip) const;
  void playBitmap(const DrawCall& call, const PixelBox& clip) const;
  void playLine(const DrawCall& call, const PixelBox& clip) const;
  // colours[0] for shadow runs, colours[1] for ink runs.
  void playText(int32_t x, int32_t y, const char* text, const GlyphRuns& runs,
                const uint32_t* colours, const PixelBox& clip) const;
  void playGlyph(int32_t x, int32_t y, unsigned char c, const GlyphRuns& runs,
                 const uint32_t* colours, const PixelBox& clip) const;
};

// 0x00RRGGBB from three colour integers, of which the low eight bits count.
inline uint32_t packRgb(int32_t red, int32_t green, int32_t blue) {
  return (static_cast<uint32_t>(red & 0xff) << 16) | (static_cast<uint32_t>(green & 0xff) << 8) |
         static_cast<uint32_t>(blue & 0xff);
}
