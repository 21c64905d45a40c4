// The device draws a frame only where its calls differ from the frame
// before. Whatever changes between frames, the buffer must hold exactly
// what drawing the whole frame would have left: each case draws the same
// frames on a device that redraws only what changed and on one made to draw
// every frame whole, and compares every pixel after every frame.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/BmpWriter.h"
#include "graphics/RenderDevice.h"
#include "engine/Settings.h"
#include "support/GameFolderTest.h"

namespace {

constexpr int W = RenderDevice::kBufferWidth;
constexpr int H = RenderDevice::kBufferHeight;

struct Call {
  enum Kind { BITMAP, TEXT, LINE, FRAME, CROSSHAIR, POINTER } kind;
  int x1, y1, x2, y2;
  int r, g, b;
  std::string text;
};

bmp::Picture tinted(int w, int h, uint32_t seed) {
  bmp::Picture p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.pixels.push_back((seed * 2654435761u + static_cast<uint32_t>(i) * 40503u) & 0xffffff);
  return p;
}

}  // namespace

class FrameRedrawTest : public GameFolderTest {
 protected:
  RenderDevice live, whole;
  int liveSlots[3] = {-1, -1, -1}, wholeSlots[3] = {-1, -1, -1};
  std::mt19937 random{20261218};

  void SetUp() override {
    GameFolderTest::SetUp();
    gSettings.textRed = 250;
    gSettings.textGreen = 200;
    gSettings.textBlue = 40;
    live.initDevice(W, H);
    whole.initDevice(W, H);
    writePicture("a.bmp", 800, 600, 1);
    writePicture("b.bmp", 120, 70, 2);
    writePicture("c.bmp", 64, 64, 3);
    const char* names[3] = {"a.bmp", "b.bmp", "c.bmp"};
    const int sizes[3][2] = {{800, 600}, {120, 70}, {64, 64}};
    for (int i = 0; i < 3; ++i) {
      liveSlots[i] = live.loadBitmap(names[i], sizes[i][0], sizes[i][1]);
      wholeSlots[i] = whole.loadBitmap(names[i], sizes[i][0], sizes[i][1]);
    }
  }
  void writePicture(const std::string& path, int w, int h, uint32_t seed) {
    writeFile(path, bmp::encode(tinted(w, h, seed), {bmp::Kind::Rgb24, false}));
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  Call randomCall() {
    Call c{static_cast<Call::Kind>(pick(0, 5)), pick(-60, 860), pick(-60, 660), pick(-60, 860), pick(-60, 660),
           pick(0, 255), pick(0, 255), pick(0, 255), ""};
    if (c.kind == Call::BITMAP) c.x2 = pick(0, 2);
    if (c.kind == Call::TEXT) {
      const int length = pick(0, 40);
      for (int i = 0; i < length; ++i) {
        const int roll = pick(0, 30);
        // Mostly printable text, now and then a line break or a byte whose
        // glyph reaches out of its cell.
        c.text += roll == 0 ? '\n' : roll == 1 ? static_cast<char>(pick(128, 255)) : static_cast<char>(pick(32, 126));
      }
    }
    if (pick(0, 20) == 0) {  // now and then far off the screen
      c.x1 *= 1000;
      c.y2 *= -1000;
    }
    return c;
  }

  void drawOn(RenderDevice& d, const int* slots, const Call& c) {
    switch (c.kind) {
      case Call::BITMAP: d.drawBitmap(c.x1, c.y1, slots[c.x2]); break;
      case Call::TEXT: d.drawText(c.x1, c.y1, c.text.c_str()); break;
      case Call::LINE: d.drawLine(c.x1, c.y1, c.x2, c.y2, c.r, c.g, c.b); break;
      case Call::FRAME: d.drawFrame(c.x1, c.y1, c.x2, c.y2, c.r, c.g, c.b); break;
      case Call::CROSSHAIR: d.drawCrosshair(c.x1, c.y1, c.r, c.g, c.b); break;
      case Call::POINTER: d.drawPointer(c.x1, c.y1); break;
    }
  }

  void drawFrame(const std::vector<Call>& frame) {
    whole.backBuffer();  // written behind its back, as far as it knows: draws all
    for (const Call& c : frame) {
      drawOn(live, liveSlots, c);
      drawOn(whole, wholeSlots, c);
    }
    live.endFrame();
    whole.endFrame();
  }

  // The first pixel where the two differ, or -1.
  int firstDifference() const {
    const RenderDevice& a = live;
    const RenderDevice& b = whole;
    const uint32_t* pa = a.backBuffer();
    const uint32_t* pb = b.backBuffer();
    const auto at = std::mismatch(pa, pa + W * H, pb);
    return at.first == pa + W * H ? -1 : static_cast<int>(at.first - pa);
  }
};

TEST_F(FrameRedrawTest, ChangedFramesEndExactlyAsFramesDrawnWhole) {
  if (!live.hasFont()) GTEST_SKIP() << "no font on this machine";
  std::vector<Call> frame;
  frame.push_back({Call::BITMAP, 0, 0, 0, 0, 0, 0, 0, ""});
  for (int i = 0; i < 40; ++i) frame.push_back(randomCall());
  for (int step = 0; step < 300; ++step) {
    drawFrame(frame);
    const int at = firstDifference();
    ASSERT_EQ(at, -1) << "frame " << step << " differs at " << at % W << "," << at / W;
    // The next frame: a few calls change, move, come, go or swap places; now
    // and then nothing changes at all, or the background is left out.
    const int changes = pick(0, 4);
    for (int k = 0; k < changes; ++k) {
      const int what = pick(0, 5);
      const size_t i = static_cast<size_t>(pick(0, static_cast<int>(frame.size()) - 1));
      if (what == 0 && frame.size() > 2) {
        frame.erase(frame.begin() + static_cast<long>(i));
      } else if (what == 1) {
        frame.insert(frame.begin() + static_cast<long>(i), randomCall());
      } else if (what == 2) {
        std::swap(frame[i], frame[static_cast<size_t>(pick(0, static_cast<int>(frame.size()) - 1))]);
      } else if (what == 3) {
        frame[i].x1 += pick(-3, 3);
        frame[i].y1 += pick(-3, 3);
      } else if (what == 4 && frame[i].kind == Call::TEXT && !frame[i].text.empty()) {
        frame[i].text[static_cast<size_t>(pick(0, static_cast<int>(frame[i].text.size()) - 1))] =
            static_cast<char>(pick(32, 126));
      } else {
        frame[i] = randomCall();
      }
    }
  }
}

TEST_F(FrameRedrawTest, APictureLoadedIntoASlotShowsAndEarlierCallsKeepTheOldOne) {
  // As the activity icon does: its slot is freed and loaded with another
  // picture between frames, and a frame may draw the slot, load it anew and
  // draw it again.
  writePicture("d.bmp", 64, 64, 4);
  std::vector<Call> frame = {{Call::BITMAP, 0, 0, 0, 0, 0, 0, 0, ""}, {Call::BITMAP, 300, 50, 2, 0, 0, 0, 0, ""}};
  drawFrame(frame);
  for (RenderDevice* d : {&live, &whole}) {
    int* slots = d == &live ? liveSlots : wholeSlots;
    d->freeBitmap(slots[2]);
    slots[2] = d->loadBitmap("d.bmp", 64, 64);
  }
  drawFrame(frame);
  ASSERT_EQ(firstDifference(), -1);
  EXPECT_EQ(live.pixel(300, 50), tinted(64, 64, 4).at(0, 0));

  for (RenderDevice* d : {&live, &whole}) {
    int* slots = d == &live ? liveSlots : wholeSlots;
    if (d == &whole) d->backBuffer();
    d->drawBitmap(0, 0, slots[0]);
    d->drawBitmap(400, 300, slots[2]);
    d->freeBitmap(slots[2]);
    slots[2] = d->loadBitmap("c.bmp", 64, 64);
    d->drawBitmap(300, 50, slots[2]);
    d->endFrame();
  }
  ASSERT_EQ(firstDifference(), -1);
  EXPECT_EQ(live.pixel(400, 300), tinted(64, 64, 4).at(0, 0));
  EXPECT_EQ(live.pixel(300, 50), tinted(64, 64, 3).at(0, 0));
}
