// The window surface path shows the same pixels as a whole-picture
// nearest-neighbour scale with black bars, however the frames before it
// changed: every present copies only the parts that differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/surface_present.h"

namespace {

using surfacepresent::Rect;

// The reference: each surface pixel from the picture pixel under it, by
// the same placement, black outside it.
std::vector<uint32_t> reference(const std::vector<uint32_t>& picture, int w, int h, const Rect& place, int sw,
                                int sh, uint32_t opaque) {
  std::vector<uint32_t> out(static_cast<size_t>(sw) * sh, opaque);
  for (int y = place.y; y < place.y + place.h; ++y)
    for (int x = place.x; x < place.x + place.w; ++x) {
      const int px = static_cast<int>(static_cast<int64_t>(x - place.x) * w / place.w);
      const int py = static_cast<int>(static_cast<int64_t>(y - place.y) * h / place.h);
      out[static_cast<size_t>(y) * sw + x] = picture[static_cast<size_t>(py) * w + px] | opaque;
    }
  return out;
}

}  // namespace

TEST(SurfacePresent, PlacementKeepsTheShapeWithWholeNumbersUnlessAskedToFill) {
  struct Case {
    int sw, sh, fill;
    Rect expected;
  } cases[] = {
      {800, 600, 0, {0, 0, 800, 600}},     {1600, 1200, 0, {0, 0, 1600, 1200}},
      {1024, 768, 0, {112, 84, 800, 600}}, {1920, 1080, 0, {560, 240, 800, 600}},
      {1024, 768, 1, {0, 0, 1024, 768}},   {1920, 1080, 1, {240, 0, 1440, 1080}},
      {640, 480, 0, {0, 0, 640, 480}},     {700, 600, 0, {0, 37, 700, 525}},
  };
  for (const Case& c : cases) {
    const Rect r = surfacepresent::placement(c.sw, c.sh, 800, 600, c.fill);
    EXPECT_EQ(r.x, c.expected.x) << c.sw << "x" << c.sh << " fill " << c.fill;
    EXPECT_EQ(r.y, c.expected.y) << c.sw << "x" << c.sh;
    EXPECT_EQ(r.w, c.expected.w) << c.sw << "x" << c.sh;
    EXPECT_EQ(r.h, c.expected.h) << c.sw << "x" << c.sh;
  }
}

TEST(SurfacePresent, ChangedPartsGiveTheSamePixelsAsTheWholePicture) {
  constexpr int W = 800, H = 600;
  std::mt19937 random(7);
  struct Screen {
    int w, h, fill;
    uint32_t opaque;
  } screens[] = {{800, 600, 0, 0}, {1024, 768, 0, 0xFF000000u}, {1600, 1200, 0, 0}, {1024, 768, 1, 0}, {640, 480, 0, 0}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.w << "x" << screen.h << " fill " << screen.fill);
    std::vector<uint32_t> picture(W * H), shown;
    for (uint32_t& p : picture) p = random() & 0xFFFFFFu;
    const int pitch = screen.w + 13;  // a surface's rows may be longer than its width
    std::vector<uint32_t> memory(static_cast<size_t>(pitch) * screen.h, 0x12345678u);
    surfacepresent::Target target{memory.data(), screen.w, screen.h, pitch, screen.opaque};
    const Rect place = surfacepresent::placement(screen.w, screen.h, W, H, screen.fill);
    surfacepresent::drawWhole(picture.data(), W, H, place, target);
    shown = picture;

    int rectsSeen = 0;
    for (int frame = 0; frame < 12; ++frame) {
      // A few boxes change (a countdown, a line of text, one pixel at an edge).
      const int boxes = frame % 4 == 3 ? 40 : 1 + frame % 3;
      for (int b = 0; b < boxes; ++b) {
        const int bw = 1 + static_cast<int>(random() % 120), bh = 1 + static_cast<int>(random() % 40);
        const int bx = static_cast<int>(random() % (W - bw + 1)), by = static_cast<int>(random() % (H - bh + 1));
        const uint32_t colour = random() & 0xFFFFFFu;
        for (int y = by; y < by + bh; ++y)
          for (int x = bx; x < bx + bw; ++x) picture[static_cast<size_t>(y) * W + x] = colour;
      }
      if (frame == 5) picture[W * H - 1] ^= 1;  // the last pixel alone
      Rect parts[64];
      const int n = surfacepresent::changedRects(shown.data(), picture.data(), W, H, parts, 64);
      ASSERT_GT(n, 0);
      rectsSeen += n;
      for (int i = 0; i < n; ++i) surfacepresent::drawPart(picture.data(), W, H, parts[i], place, target);
      shown = picture;
    }
    EXPECT_GT(rectsSeen, 12);
    const std::vector<uint32_t> expected = reference(picture, W, H, place, screen.w, screen.h, screen.opaque);
    int differ = 0;
    for (int y = 0; y < screen.h; ++y)
      for (int x = 0; x < screen.w; ++x)
        differ += memory[static_cast<size_t>(y) * pitch + x] != expected[static_cast<size_t>(y) * screen.w + x];
    EXPECT_EQ(differ, 0);
    // Nothing written past a row's width.
    EXPECT_EQ(memory[static_cast<size_t>(pitch) - 1], 0x12345678u);
  }
}

// Only what changed is handed over: one changed digit is one small part,
// and an unchanged frame none.
TEST(SurfacePresent, ChangedRectsCoverOnlyWhatChanged) {
  constexpr int W = 800, H = 600;
  std::vector<uint32_t> before(W * H, 0x101010u), now = before;
  Rect parts[64];
  EXPECT_EQ(surfacepresent::changedRects(before.data(), now.data(), W, H, parts, 64), 0);
  for (int y = 45; y < 58; ++y)
    for (int x = 400; x < 414; ++x) now[static_cast<size_t>(y) * W + x] = 0xFFFFFFu;
  ASSERT_EQ(surfacepresent::changedRects(before.data(), now.data(), W, H, parts, 64), 1);
  EXPECT_LE(parts[0].w * parts[0].h, 32 * 40);
  EXPECT_LE(parts[0].x, 400);
  EXPECT_GE(parts[0].x + parts[0].w, 414);
  // More parts than room: their bounding box.
  for (int i = 0; i < 100; ++i) now[static_cast<size_t>(i * 6) * W + (i * 7 % 25) * 32] ^= 1;
  ASSERT_EQ(surfacepresent::changedRects(before.data(), now.data(), W, H, parts, 4), 1);
  EXPECT_EQ(parts[0].x, 0);
  EXPECT_EQ(parts[0].w, W);
}
