// The game's only drawing path: an 800x600 back buffer in memory, 30 bitmap
// slots, a fixed bold monospaced font and a few primitives. endFrame hands
// the back buffer to the platform.
#pragma once

#include <cstdint>

struct BitmapSlot {
  int inUse = 0;
  int loaded = 0;             // 1 when the picture decoded; 0 draws nothing
  int32_t width = 0, height = 0;
  char fileName[800] = {};
  uint32_t* pixels = nullptr; // width * height, 0x00RRGGBB
  int32_t capacity = 0;       // pixels allocated
};

class RenderDevice {
 public:
  static constexpr int kSlots = 30;
  static constexpr int kMaxWidth = 800;
  static constexpr int kMaxHeight = 600;

  RenderDevice();
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  void initDevice(int32_t width, int32_t height);
  int32_t loadBitmap(const char* fileName, int32_t width, int32_t height);
  void drawBitmap(int32_t x, int32_t y, int32_t slot);
  void freeBitmap(int32_t slot);
  void beginFrame(int32_t) {}
  void endFrame();
  void drawText(int32_t x, int32_t y, const char* text);
  void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green, int32_t blue);
  void drawFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green, int32_t blue);
  void drawCrosshair(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue);
  void drawPointer(int32_t x, int32_t y);

  int32_t width = 0, height = 0;

  // The back buffer, 0x00RRGGBB, kMaxWidth x kMaxHeight (tests read it).
  uint32_t* backBuffer() { return pixels; }
  const uint32_t* backBuffer() const { return pixels; }
  uint32_t pixel(int32_t x, int32_t y) const;  // 0 outside
  const BitmapSlot& slot(int32_t index) const { return slots[index]; }

 private:
  uint32_t* pixels = nullptr;
  BitmapSlot slots[kSlots];
  void drawTextColoured(int32_t x, int32_t y, const char* text, uint32_t colour);
};
