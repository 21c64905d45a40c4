// The render device: slots, the load protocol, and every primitive's exact
// pixels at the edges of the back buffer.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "graphics/BmpWriter.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "engine/Settings.h"
#include "support/GameFolderTest.h"

namespace {

constexpr int W = RenderDevice::kBufferWidth;
constexpr int H = RenderDevice::kBufferHeight;
// The three components differ from each other and from 0 and 255, so none of the black, grey or
// full-strength colours drawn in these tests can pass for untouched background.
constexpr uint32_t kBackground = 0x336699;

using PixelSet = std::set<std::pair<int, int>>;

// Writes straight into the buffer, past the drawing calls, so whatever stood there before cannot
// affect what a test counts.
void fill(RenderDevice& d, uint32_t colour) {
  for (int i = 0; i < W * H; ++i) d.backBuffer()[i] = colour;
}

PixelSet pixelsOf(const RenderDevice& d, uint32_t colour) {
  PixelSet s;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (d.pixel(x, y) == colour) s.insert({x, y});
  return s;
}

// Every pixel that is not the background.
PixelSet changed(const RenderDevice& d) {
  // Reads the whole buffer in one pass and turns each index back into a point: i = 1605 is x =
  // 1605 % 800 = 5, y = 1605 / 800 = 2.
  PixelSet s;
  const uint32_t* p = d.backBuffer();
  for (int i = 0; i < W * H; ++i)
    if (p[i] != kBackground) s.insert({i % W, i / W});
  return s;
}

// Pixel i holds (i + 1) * 0x010203, so the first is not black, and as the factor is odd no colour
// repeats within 2^24 pixels. The 51st pixel equals kBackground, so only pictures of up to 50
// pixels can be checked with changed().
bmp::Picture numbered(int w, int h) {
  bmp::Picture p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.pixels.push_back(0x010203u * static_cast<uint32_t>(i + 1) & 0xffffff);
  return p;
}

}  // namespace

// Each test gets a device that is built but not initialised; tests call init() themselves, which
// leaves the state before initDevice() open to testing.
class DeviceTest : public GameFolderTest {
 protected:
  std::unique_ptr<RenderDevice> dev;
  void SetUp() override {
    GameFolderTest::SetUp();
    dev = std::make_unique<RenderDevice>();
  }
  void TearDown() override {
    // The device goes before the game folder is torn down, the reverse of the order in SetUp().
    dev.reset();
    GameFolderTest::TearDown();
  }
  // The text colour goes into gSettings before initDevice(), so the device starts with it. The log
  // is cleared last, which lets tests compare the log text exactly without the set-up lines.
  void init(int r = 255, int g = 255, int b = 0) {
    gSettings.textRed = r;
    gSettings.textGreen = g;
    gSettings.textBlue = b;
    dev->initDevice(800, 600);
    clearLog();
  }
  // 24-bit storage keeps all eight bits of each component, so loaded pixels can be compared for
  // equality.
  void writePicture(const std::string& path, const bmp::Picture& p) {
    writeFile(path, bmp::encode(p, {bmp::Kind::Rgb24, false}));
  }
};

// ---------------------------------------------------------------- set-up

TEST_F(DeviceTest, InitDeviceLogsItsStepsAndStartsBlackWithoutThePicture) {
  // The buffer is dirtied first, so black afterwards can only be the work of initDevice().
  fill(*dev, kBackground);
  dev->initDevice(800, 600);
  EXPECT_EQ(logText(),
            "\n[kvne2] - initDevice()"
            "\n[kvne2] - initDevice() - created font"
            "\n[kvne2] - initDevice() - created backbuffer"
            "\n[kvne2] - initDevice() - selected font");
  EXPECT_EQ(dev->width, 800);
  EXPECT_EQ(dev->height, 600);
  EXPECT_EQ(std::count(dev->backBuffer(), dev->backBuffer() + W * H, 0u), W * H);
}

TEST_F(DeviceTest, BackBufferStartsAsTheBlackPictureScaledToTheScreen) {
  // Each source pixel covers a 400 x 300 block of the screen, so the points below sit on both
  // sides of the block edges: x = 399 still shows the first column, x = 400 the second.
  writePicture(kPictureBlack, {2, 2, {0x010101, 0x020202, 0x030303, 0x040404}});
  gSettings.textRed = 0x1ff;  // the low eight bits count
  gSettings.textGreen = 0x102;
  gSettings.textBlue = 3;
  dev->initDevice(800, 600);
  EXPECT_EQ(dev->pixel(0, 0), 0x010101u);
  EXPECT_EQ(dev->pixel(399, 299), 0x010101u);
  EXPECT_EQ(dev->pixel(400, 299), 0x020202u);
  EXPECT_EQ(dev->pixel(399, 300), 0x030303u);
  EXPECT_EQ(dev->pixel(799, 599), 0x040404u);
  // 0x1ff keeps 0xff and 0x102 keeps 0x02, and with blue at 3 that makes 0xff0203.
  EXPECT_EQ(dev->textColour(), 0xff0203u);
}

// ---------------------------------------------------------------- slots

TEST_F(DeviceTest, SlotsAreTakenFirstFreeAndThe31stLoadFails) {
  init();
  writePicture("p.bmp", numbered(4, 2));
  // Slots 0 to 29 fill in order. The same file may sit in many slots at once; loads are not shared
  // by name.
  for (int i = 0; i < 30; ++i) ASSERT_EQ(dev->loadBitmap("p.bmp", 4, 2), i);
  clearLog();
  EXPECT_EQ(dev->loadBitmap("p.bmp", 4, 2), -1);
  EXPECT_EQ(logText(), "\n[kvne2] - loadBitmap() - Failed to allocate slot!");

  dev->freeBitmap(3);
  EXPECT_EQ(dev->loadBitmap("p.bmp", 4, 2), 3);
  // Slot 7 is freed before 2, yet 2 is handed out first: the lowest free slot wins, not the one
  // freed longest ago.
  dev->freeBitmap(7);
  dev->freeBitmap(2);
  EXPECT_EQ(dev->loadBitmap("p.bmp", 4, 2), 2);
  EXPECT_EQ(dev->loadBitmap("p.bmp", 4, 2), 7);
  // Out-of-range slots are ignored.
  dev->freeBitmap(-1);
  dev->freeBitmap(30);
  dev->drawBitmap(0, 0, 30);
  dev->drawBitmap(0, 0, -1);
  // The table is full again by now, so -1 also shows that the two out-of-range frees released
  // nothing.
  EXPECT_EQ(dev->loadBitmap("p.bmp", 4, 2), -1);
}

// A load takes only the time of decoding: no game time passes, so a level
// that changes its pictures loses no trace time to it.
TEST_F(DeviceTest, LoadLogsItsStepsAndTakesNoGameTime) {
  init();
  writePicture("p.bmp", numbered(4, 2));
  int32_t before = getTimeMs();
  EXPECT_EQ(dev->loadBitmap("p.bmp", 8, 6), 0);
  EXPECT_EQ(getTimeMs() - before, 0);
  EXPECT_EQ(logText(),
            "\n[kvne2] - loadBitmap() - loading new bitmap (8x6), slot : 0"
            "\n[kvne2] - loadBitmap() - bitmap loaded");
  EXPECT_TRUE(dev->slot(0).inUse);
  EXPECT_TRUE(dev->slot(0).loaded);
  EXPECT_STREQ(dev->slot(0).fileName, "p.bmp");

  clearLog();
  before = getTimeMs();
  // A picture that cannot be loaded still takes a slot and returns its number; -1 is kept for a
  // full table. Callers cannot tell from the result that the picture is missing, only from the
  // slot's loaded flag.
  EXPECT_EQ(dev->loadBitmap("missing.bmp", 8, 6), 1);
  EXPECT_EQ(getTimeMs() - before, 0);  // the second attempt follows at once
  EXPECT_EQ(logText(),
            "\n[kvne2] - loadBitmap() - loading new bitmap (8x6), slot : 1"
            "\n[kvne2] - loadBitmap() - failed to load : missing.bmp"
            "\n[kvne2] - loadBitmap() - Error code : 2"
            "\n[kvne2] - loadBitmap() - second attempt - failed to load : missing.bmp"
            "\n[kvne2] - loadBitmap() - second attempt - Error code : 2"
            "\n[kvne2] - loadBitmap() - bitmap loaded");
  // The failed slot stays in use and draws nothing.
  EXPECT_TRUE(dev->slot(1).inUse);
  EXPECT_FALSE(dev->slot(1).loaded);
  fill(*dev, kBackground);
  dev->drawBitmap(0, 0, 1);
  EXPECT_TRUE(changed(*dev).empty());
  EXPECT_EQ(dev->loadBitmap("p.bmp", 0, 6), 2);  // a size of nothing fails too
  EXPECT_FALSE(dev->slot(2).loaded);
  EXPECT_TRUE(contains(logText(), "\n[kvne2] - loadBitmap() - Error code : 87"));
  // The search below for code 8 would also match the line with code 87 logged just before, so the
  // log must be emptied first.
  clearLog();
  EXPECT_EQ(dev->loadBitmap("p.bmp", 5000, 10), 3);  // wider than any screen: refused
  EXPECT_FALSE(dev->slot(3).loaded);
  EXPECT_TRUE(contains(logText(), "\n[kvne2] - loadBitmap() - Error code : 8"));
  // Asking for a slot outside the table is allowed and gives one that is not in use.
  EXPECT_FALSE(dev->slot(-1).inUse);
  EXPECT_FALSE(dev->slot(30).inUse);
}

// A picture that is not drawn for a while gives its memory back (the
// shell's pictures wait through whole levels) and draws the same as before
// when it is drawn again; one drawn every frame keeps its pixels.
TEST_F(DeviceTest, APictureNotDrawnForAWhileLetsGoOfItsPixelsAndComesBackTheSame) {
  init();
  writePicture("shown.bmp", numbered(8, 4));
  writePicture("idle.bmp", numbered(6, 5));
  const int shown = dev->loadBitmap("shown.bmp", 8, 4);
  // Loaded at twice its file size, so the later check also shows that the scaled size survives the
  // loss of the pixels.
  const int idle = dev->loadBitmap("idle.bmp", 12, 10);
  // The frames run 60 past the idle limit, so the check does not hang on the exact frame at which
  // the pixels are let go.
  for (uint64_t i = 0; i < RenderDevice::kIdleFrames + 60; ++i) {
    dev->drawBitmap(0, 0, shown);
    dev->endFrame();
  }
  EXPECT_NE(dev->slot(shown).pixels, nullptr);
  // A null pixel pointer does not mean the slot is empty: inUse and loaded stay true, and those
  // are the flags to ask.
  EXPECT_EQ(dev->slot(idle).pixels, nullptr);
  EXPECT_TRUE(dev->slot(idle).inUse);
  EXPECT_TRUE(dev->slot(idle).loaded);

  fill(*dev, kBackground);
  // Drawing is what brings the pixels back, within the same call and at the loaded 12 x 10 size:
  // target (11, 9) shows source (5, 4).
  dev->drawBitmap(20, 30, idle);
  const bmp::Picture pic = numbered(6, 5);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(dev->pixel(20 + x, 30 + y), pic.at(x / 2, y / 2)) << x << "," << y;
  EXPECT_NE(dev->slot(idle).pixels, nullptr);
}

// A tinted picture keeps each pixel's brightness in the tint's hue, also
// after it was let go of while idle; a new load draws the file as it is.
TEST_F(DeviceTest, ATintedPictureIsDrawnInShadesOfTheTint) {
  init();
  const bmp::Picture pic{3, 1, {0x32AA64, 0x000000, 0xFFFFFF}};
  writePicture("icon.bmp", pic);
  const int s = dev->loadBitmap("icon.bmp", 3, 1);
  dev->drawBitmap(0, 0, s);
  dev->endFrame();  // drawn as it is first
  dev->tintBitmap(s, 0xFFBE50);
  const uint32_t tinted[3] = {0xAA7E35, 0x000000, 0xFFBE50};  // 170/255 of 255 190 80, black, the tint
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "tinted" : "decoded again after idling");
    fill(*dev, kBackground);
    dev->drawBitmap(10, 10, s);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dev->pixel(10 + x, 10), tinted[x]) << x;
    dev->endFrame();
    for (uint64_t i = 0; i < RenderDevice::kIdleFrames + 60; ++i) dev->endFrame();
    EXPECT_EQ(dev->slot(s).pixels, nullptr);
  }
  dev->freeBitmap(s);
  ASSERT_EQ(dev->loadBitmap("icon.bmp", 3, 1), s);
  fill(*dev, kBackground);
  dev->drawBitmap(0, 0, s);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(dev->pixel(x, 0), pic.at(x, 0)) << x;
}

// A picture is decoded once for every slot that shows it at the same size
// (the title's two screens), and once per process rather than at every load
// (the skin's pictures at each level): a freed picture loaded again gets the
// same pixels back. A file changed on disk is decoded afresh.
TEST_F(DeviceTest, APictureIsDecodedOncePerVersionOfItsFile) {
  init();
  writePicture("title.bmp", numbered(8, 6));
  const int a = dev->loadBitmap("title.bmp", 8, 6);
  const int b = dev->loadBitmap("title.bmp", 8, 6);
  const int other = dev->loadBitmap("title.bmp", 16, 12);  // another size: its own pixels
  ASSERT_NE(dev->slot(a).pixels, nullptr);
  EXPECT_EQ(dev->slot(a).pixels, dev->slot(b).pixels);
  EXPECT_NE(dev->slot(a).pixels, dev->slot(other).pixels);

  const uint32_t* decoded = dev->slot(a).pixels.get();
  dev->freeBitmap(a);
  dev->freeBitmap(b);
  const int again = dev->loadBitmap("title.bmp", 8, 6);  // the next level
  EXPECT_EQ(dev->slot(again).pixels.get(), decoded);

  dev->freeBitmap(again);
  bmp::Picture changedPicture = numbered(8, 6);
  changedPicture.pixels[0] = 0xabcdef;
  writePicture("title.bmp", changedPicture);
  const int fresh = dev->loadBitmap("title.bmp", 8, 6);
  fill(*dev, kBackground);
  dev->drawBitmap(0, 0, fresh);
  EXPECT_EQ(dev->pixel(0, 0), 0xabcdefu);
  EXPECT_EQ(dev->pixel(1, 0), numbered(8, 6).at(1, 0));
}

// A picture whose file is larger than the screen takes more than a frame to
// decode: it keeps its pixels however long it is not drawn, while a small
// one lets go of them.
TEST_F(DeviceTest, APictureDearToDecodeKeepsItsPixels) {
  init();
  writePicture("huge.bmp", numbered(1000, 700));
  writePicture("small.bmp", numbered(10, 10));
  const int huge = dev->loadBitmap("huge.bmp", 100, 70);
  const int small = dev->loadBitmap("small.bmp", 10, 10);
  for (uint64_t i = 0; i < RenderDevice::kIdleFrames + 60; ++i) dev->endFrame();
  EXPECT_NE(dev->slot(huge).pixels, nullptr);
  EXPECT_EQ(dev->slot(small).pixels, nullptr);
}

TEST_F(DeviceTest, FreedSlotDrawsNothing) {
  init();
  writePicture("p.bmp", numbered(4, 2));
  int s = dev->loadBitmap("p.bmp", 4, 2);
  dev->freeBitmap(s);
  fill(*dev, kBackground);
  // The number is still within the table, so it is the slot's state and not the range check that
  // must stop this draw.
  dev->drawBitmap(0, 0, s);
  EXPECT_TRUE(changed(*dev).empty());
}

// ---------------------------------------------------------------- bitmaps

TEST_F(DeviceTest, DrawBitmapCopiesOpaquelyAndClipsAtEveryEdge) {
  init();
  bmp::Picture pic = numbered(5, 3);
  pic.pixels[4] = 0x000000;  // black replaces what is below: no colour key
  writePicture("p.bmp", pic);
  const int s = dev->loadBitmap("p.bmp", 5, 3);
  // The places cover whole, partly cut and fully hidden pictures. At (797, 598) a 3 x 2 corner
  // remains, while at (-5, 0) the five columns end just left of the screen. The INT_MIN and
  // INT_MAX places catch clipping sums that overflow an int.
  const std::pair<int, int> places[] = {{0, 0},        {10, 20},      {-2, -1},      {797, 598},
                                        {-4, 597},     {796, -2},     {-5, 0},       {800, 0},
                                        {0, -3},       {0, 600},      {INT_MIN, 0},  {0, INT_MAX},
                                        {INT_MAX, INT_MAX}, {INT_MAX - 2, 0}, {INT_MIN, INT_MIN}};
  for (auto [px, py] : places) {
    SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
    fill(*dev, kBackground);
    dev->drawBitmap(px, py, s);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        // 64 bits are needed: with px = INT_MIN, 0 - px is 2147483648, one more than an int holds.
        const int64_t sx = int64_t{x} - px, sy = int64_t{y} - py;
        const bool inside = sx >= 0 && sx < 5 && sy >= 0 && sy < 3;
        const uint32_t expected = inside ? pic.at(int(sx), int(sy)) : kBackground;
        // The whole buffer is compared, so a row that wrapped round to the other side of the
        // screen is noticed too.
        ASSERT_EQ(dev->pixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST_F(DeviceTest, A400x300PictureLoadedAt800x600FillsTheScreen) {
  init();
  bmp::Picture pic = numbered(400, 300);
  writePicture("title.bmp", pic);
  // Scaling happens at load time; the draw then copies one to one. The last screen pixel (799,
  // 599) shows source pixel (399, 299).
  const int s = dev->loadBitmap("title.bmp", 800, 600);
  dev->drawBitmap(0, 0, s);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(dev->pixel(x, y), pic.at(x / 2, y / 2)) << x << "," << y;
}

// ---------------------------------------------------------------- lines

namespace {
// The line rule walked over every step, outside points dropped: the device
// clips first and must give the same pixels.
PixelSet referenceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  PixelSet s;
  // 64-bit differences keep the subtraction exact for any pair of int coordinates.
  const int64_t dx = x2 - x1, dy = y2 - y1, adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int64_t major = adx > ady ? adx : ady, minor = adx > ady ? ady : adx;
  // Stopping before major leaves the end point out. A line of no length has major 0, so the loop
  // never runs and the division inside never sees a zero.
  for (int64_t i = 0; i < major; ++i) {
    // Rounds i * minor / major to the nearest whole number, halves going away from the start. From
    // (0, 0) to (4, 2), steps 1, 2 and 3 give 8 / 8 = 1, 12 / 8 = 1 and 16 / 8 = 2. The sign is
    // applied afterwards, so lines in opposite directions round alike.
    const int64_t off = (2 * i * minor + major) / (2 * major);
    int64_t x, y;
    // On an exact diagonal off equals i, so it makes no difference which branch takes the tie.
    if (adx >= ady) {
      x = x1 + (dx < 0 ? -i : i);
      y = y1 + (dy < 0 ? -off : off);
    } else {
      y = y1 + (dy < 0 ? -i : i);
      x = x1 + (dx < 0 ? -off : off);
    }
    if (x >= 0 && x < W && y >= 0 && y < H) s.insert({int(x), int(y)});
  }
  return s;
}
}  // namespace

TEST_F(DeviceTest, LineLeavesOutItsEndPoint) {
  init();
  struct Case {
    int x1, y1, x2, y2;
    PixelSet expected;
  };
  // Direction matters as the end is left out: from 2 to 6 the line covers 2 to 5, from 6 to 2 it
  // covers 6 to 3.
  const Case cases[] = {
      {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {7, 1, 7, 4, {{7, 1}, {7, 2}, {7, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {9, 9, 9, 9, {}},  // start and end in one: nothing
      {799, 599, 802, 599, {{799, 599}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) +
                 "," + std::to_string(c.y2));
    fill(*dev, kBackground);
    dev->drawLine(c.x1, c.y1, c.x2, c.y2, 0x1ff, -1, 0x1234);  // low eight bits: 0xffff34
    EXPECT_EQ(pixelsOf(*dev, 0xffff34), c.expected);
    // The check above finds the pixels in the line's own colour; this one finds a stray pixel of
    // any other colour.
    EXPECT_EQ(changed(*dev), c.expected);
  }
}

TEST_F(DeviceTest, LinesCrossingTheEdgesAreClippedToTheSamePixels) {
  init();
  // A fixed seed repeats the same lines on every run with the same standard library, and a failure
  // prints the end points.
  std::mt19937 rng(7);
  // End points lie up to 400 pixels outside the screen sideways and 300 up and down, so the lines
  // include ones that cross one edge, several or none.
  std::uniform_int_distribution<int> xs(-400, 1200), ys(-300, 900);
  for (int n = 0; n < 150; ++n) {
    const int x1 = xs(rng), y1 = ys(rng), x2 = xs(rng), y2 = ys(rng);
    fill(*dev, kBackground);
    dev->drawLine(x1, y1, x2, y2, 255, 0, 0);
    ASSERT_EQ(changed(*dev), referenceLine(x1, y1, x2, y2))
        << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
  // Far-off end points take no time and still hit the right pixels.
  fill(*dev, kBackground);
  // This line has over four thousand million steps, too many for referenceLine() to walk, so the
  // expected pixels of the far-off lines are written out by hand.
  dev->drawLine(INT_MIN, 300, INT_MAX, 300, 255, 0, 0);
  PixelSet row;
  for (int x = 0; x < W; ++x) row.insert({x, 300});
  EXPECT_EQ(changed(*dev), row);
  fill(*dev, kBackground);
  dev->drawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 255, 0, 0);
  PixelSet diagonal;
  // The line runs through x = y, and the screen is lower than it is wide, so it leaves at the
  // bottom after (599, 599).
  for (int i = 0; i < H; ++i) diagonal.insert({i, i});
  EXPECT_EQ(changed(*dev), diagonal);
  fill(*dev, kBackground);
  dev->drawLine(INT_MAX, INT_MIN, INT_MAX, INT_MAX, 255, 0, 0);
  EXPECT_TRUE(changed(*dev).empty());
}

// ---------------------------------------------------------------- frames and markers

TEST_F(DeviceTest, FrameClampsItsCornersAsGiven) {
  init();
  // Both corners belong to the frame, unlike the end point of drawLine(). The helper does no
  // clipping, so it is given only corners already on the screen.
  auto outline = [](int x1, int y1, int x2, int y2) {
    PixelSet s;
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) s.insert({x, y1}), s.insert({x, y2});
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) s.insert({x1, y}), s.insert({x2, y});
    return s;
  };
  // x2 is only lowered, never raised: a negative x2 stays and is clipped.
  PixelSet leftOpen;
  // The frame runs from x = 5 left to x = -10, so its left side lies off the screen and three
  // sides remain.
  for (int x = 0; x <= 5; ++x) leftOpen.insert({x, 5});
  for (int x = 0; x <= 4; ++x) leftOpen.insert({x, 20});
  // This side also supplies the corner (5, 20), which the row above stops short of.
  for (int y = 6; y <= 20; ++y) leftOpen.insert({5, y});
  struct Case {
    int x1, y1, x2, y2;
    PixelSet expected;
  };
  const Case cases[] = {
      {-10, -10, 900, 700, outline(0, 0, 799, 599)},
      {10, 10, 20, 15, outline(10, 10, 20, 15)},
      {20, 15, 10, 10, outline(10, 10, 20, 15)},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, outline(0, 0, 799, 599)},
      {5, 5, -10, 20, leftOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) +
                 "," + std::to_string(c.y2));
    fill(*dev, kBackground);
    dev->drawFrame(c.x1, c.y1, c.x2, c.y2, 0, 255, 0);
    EXPECT_EQ(pixelsOf(*dev, 0x00ff00), c.expected);
    // All expected pixels were found green, so an equal count means that nothing else was touched.
    EXPECT_EQ(changed(*dev).size(), c.expected.size());
  }
}

TEST_F(DeviceTest, CrosshairIsClampedIntoTheScreen) {
  init();
  // Each arm is two pixels long and leaves the middle open. The arms reach 5 left and up but only
  // 4 right and down.
  auto ticks = [](int x, int y) {
    return PixelSet{{x - 5, y}, {x - 4, y}, {x + 3, y}, {x + 4, y},
                    {x, y - 5}, {x, y - 4}, {x, y + 3}, {x, y + 4}};
  };
  // The centre is held between 5 and 794 across and 5 and 594 down, so the mark is moved inward
  // whole and never cut: at x = 0 it is drawn round x = 5, and its left arm starts at column 0.
  const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
      {{0, 0}, {5, 5}},        {{400, 300}, {400, 300}}, {{799, 599}, {794, 594}},
      {{INT_MIN, INT_MAX}, {5, 594}}, {{-3, 300}, {5, 300}}};
  for (auto [at, centre] : cases) {
    SCOPED_TRACE(std::to_string(at.first) + "," + std::to_string(at.second));
    fill(*dev, kBackground);
    dev->drawCrosshair(at.first, at.second, 255, 0, 0);
    EXPECT_EQ(changed(*dev), ticks(centre.first, centre.second));
  }
}

TEST_F(DeviceTest, PointerTipIsKeptOnScreenAtTheBottomRight) {
  init();
  fill(*dev, kBackground);
  // (785, 585) is the furthest the tip may go, so asking for (799, 599) must give the same
  // picture. The rest of the arrow still runs off the screen and is clipped.
  dev->drawPointer(785, 585);
  // A copy is taken because the next fill overwrites the buffer.
  std::vector<uint32_t> expected(dev->backBuffer(), dev->backBuffer() + W * H);
  fill(*dev, kBackground);
  dev->drawPointer(799, 599);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), dev->backBuffer()));
  EXPECT_EQ(dev->pixel(785, 585), 0xc0c0c0u);  // the grey tip
  EXPECT_EQ(dev->pixel(786, 585), 0u);         // its shadow to the right
  EXPECT_EQ(dev->pixel(784, 585), kBackground);

  // The whole arrow in the open: grey lines over their black shadow, all in
  // the 17 x 17 box right of and below the tip.
  fill(*dev, kBackground);
  dev->drawPointer(100, 100);
  EXPECT_EQ(dev->pixel(100, 100), 0xc0c0c0u);
  EXPECT_EQ(dev->pixel(108, 115), 0xc0c0c0u);
  EXPECT_EQ(dev->pixel(109, 116), 0u);
  for (auto [x, y] : changed(*dev)) {
    EXPECT_TRUE(x >= 100 && x <= 116 && y >= 100 && y <= 116) << x << "," << y;
    EXPECT_TRUE(dev->pixel(x, y) == 0 || dev->pixel(x, y) == 0xc0c0c0u);
  }
  // Off the top-left: clipped, nothing outside the buffer.
  fill(*dev, kBackground);
  dev->drawPointer(INT_MIN, INT_MIN);
  // A box of 17 pixels from -8 ends at 8, which is the limit checked below; the call at INT_MIN
  // must add nothing to it.
  dev->drawPointer(-8, -8);
  for (auto [x, y] : changed(*dev)) EXPECT_TRUE(x <= 8 && y <= 8);
}

// ---------------------------------------------------------------- text

class TextTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    init(255, 255, 0);
    // Skipping in SetUp() keeps the test body from running, so the text tests need no font check
    // of their own.
    if (!dev->hasFont()) GTEST_SKIP() << "no font on this machine";
    fill(*dev, kBackground);
  }
  // Draws on a separate device with the same settings and background, so the result can be
  // compared with dev's buffer pixel for pixel without disturbing it.
  std::vector<uint32_t> drawn(const char* text, int x, int y) {
    RenderDevice other;
    other.initDevice(800, 600);
    fill(other, kBackground);
    other.drawText(x, y, text);
    return {other.backBuffer(), other.backBuffer() + W * H};
  }
  std::vector<uint32_t> buffer() const { return {dev->backBuffer(), dev->backBuffer() + W * H}; }
};

TEST_F(TextTest, TextSitsOnABlackShadowRightAboveAndBelow) {
  dev->drawText(100, 100, "Hi#@W");
  // init() set the ink to yellow, so ink and black shadow can be told apart by colour alone.
  const PixelSet ink = pixelsOf(*dev, 0xffff00), shadow = pixelsOf(*dev, 0);
  ASSERT_FALSE(ink.empty());
  ASSERT_FALSE(shadow.empty());
  // The two sets make up all that changed, so glyph edges are hard: no pixel blends ink with the
  // background.
  EXPECT_EQ(ink.size() + shadow.size(), changed(*dev).size());
  // Every ink pixel casts shadow at (+1, +1) and (+1, -1), unless ink covers it.
  for (auto [x, y] : ink) {
    for (int dy : {1, -1}) {
      const std::pair<int, int> p{x + 1, y + dy};
      EXPECT_TRUE(ink.count(p) || shadow.count(p)) << x << "," << y;
    }
  }
  // Every shadow pixel comes from an ink pixel.
  for (auto [x, y] : shadow) EXPECT_TRUE(ink.count({x - 1, y - 1}) || ink.count({x - 1, y + 1}));
}

TEST_F(TextTest, TextIsTheUnionOfItsCharactersInkOverAllShadows) {
  // Shadows first, then ink: no character's shadow ever hides another's ink.
  // So the ink of a text is the union of its characters' ink, and its black
  // is the union of their shadows less that ink. Plain text and text with
  // accents that reach above the cell, under descenders and beside wide
  // glyphs, take different paths and must both hold to it.
  const char* texts[] = {"W@M#gjpq_|\nWM@y$&%[]{}",
                         "gjpqy_\n\xc0\xc9\xd1\xc5`^~\n_g\xc8j\xd6W"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    fill(*dev, kBackground);
    dev->drawText(100, 100, text);
    PixelSet ink, shade;
    // Repeats the layout by hand, 7 pixels to a character and 13 to a line, and draws each
    // character alone at its place.
    int cx = 100, cy = 100;
    for (const char* p = text; *p; ++p) {
      if (*p == '\n') {
        cx = 100;
        cy += 13;
        continue;
      }
      const char one[2] = {*p, 0};
      const std::vector<uint32_t> alone = drawn(one, cx, cy);
      for (int i = 0; i < W * H; ++i) {
        if (alone[i] == 0xffff00) ink.insert({i % W, i / W});
        if (alone[i] == 0) shade.insert({i % W, i / W});
      }
      cx += 7;
    }
    PixelSet black;
    // A shadow pixel that another character's ink covers must show ink, so it is taken out of the
    // expected black.
    for (auto px : shade)
      if (!ink.count(px)) black.insert(px);
    EXPECT_EQ(pixelsOf(*dev, 0xffff00), ink);
    EXPECT_EQ(pixelsOf(*dev, 0), black);
    EXPECT_EQ(changed(*dev).size(), ink.size() + black.size());
  }
}

TEST_F(TextTest, BlackTextCannotBeToldFromItsShadow) {
  RenderDevice black;
  // The colour is set before the second device is initialised, as the device in dev was already
  // set up with yellow.
  gSettings.textRed = gSettings.textGreen = gSettings.textBlue = 0;
  black.initDevice(800, 600);
  fill(black, kBackground);
  black.drawText(50, 50, "shadow");
  EXPECT_FALSE(changed(black).empty());
  EXPECT_EQ(pixelsOf(black, 0).size(), changed(black).size());
}

TEST_F(TextTest, CharactersAdvanceSevenPixelsAndLinesThirteen) {
  struct Case {
    const char* text;
    std::vector<std::pair<const char*, std::pair<int, int>>> parts;
  };
  // Expected places follow from the 7 x 13 cell: two line breaks put B at 200 + 2 * 13 = 226, and
  // the tab takes up one cell, so B lands at 200 + 2 * 7 = 214. A carriage return before a line
  // feed does not add a line.
  const Case cases[] = {
      {"AB", {{"A", {200, 200}}, {"B", {207, 200}}}},
      {"AB\nCD", {{"AB", {200, 200}}, {"CD", {200, 213}}}},
      {"AB\r\nCD", {{"AB", {200, 200}}, {"CD", {200, 213}}}},
      {"A\n\nB", {{"A", {200, 200}}, {"B", {200, 226}}}},
      {"A\tB", {{"A", {200, 200}}, {"B", {214, 200}}}},  // a control byte draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fill(*dev, kBackground);
    // Each part is a call of its own, and a later call's shadow can cover earlier ink, so the
    // parts must be texts whose pixels keep clear of each other.
    for (auto& [text, at] : c.parts) dev->drawText(at.first, at.second, text);
    EXPECT_EQ(drawn(c.text, 200, 200), buffer());
  }
}

TEST_F(TextTest, EveryPrintableCharacterFitsItsThirteenPixelRow) {
  // Each character alone in a 20 x 20 square of its own; with its shadow it
  // must stay inside its 13-pixel row and the 7 columns of its cell plus the
  // shadow's one to the right (and one to the left for the widest glyphs).
  auto origin = [](int c) { return std::pair<int, int>{20 + (c - 33) % 30 * 20, 20 + (c - 33) / 30 * 20}; };
  for (int c = 33; c < 127; ++c) {
    const char text[2] = {static_cast<char>(c), 0};
    dev->drawText(origin(c).first, origin(c).second, text);
  }
  std::vector<int> count(127, 0);
  for (auto [x, y] : changed(*dev)) {
    // Undoes origin() to find whose square a pixel lies in: (65, 45) is column 2, row 1, so 33 +
    // 30 + 2 = 65, 'A'.
    const int c = 33 + (y - 20) / 20 * 30 + (x - 20) / 20;
    // Must stop the test before count[c] is used, as a stray pixel could give an index outside the
    // vector.
    ASSERT_TRUE(x >= 20 && y >= 20 && c >= 33 && c < 127) << x << "," << y;
    const auto [ox, oy] = origin(c);
    EXPECT_TRUE(x >= ox - 1 && x <= ox + 8 && y >= oy && y <= oy + 12) << char(c) << " at " << x - ox << "," << y - oy;
    ++count[c];
  }
  // A character that drew nothing would pass the check of its bounds, so each must have left at
  // least one pixel.
  for (int c = 33; c < 127; ++c) EXPECT_GT(count[c], 0) << char(c);
}

TEST_F(TextTest, TextIsClippedAtTheEdgesWithoutChangingWhatShows) {
  const char* text = "Clip me\nand me";
  const std::pair<int, int> places[] = {{-10, -5}, {-3, 590}, {790, -8}, {785, 595}};
  for (auto [x, y] : places) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    fill(*dev, kBackground);
    dev->drawText(x, y, text);
    // The same text in the open, 300 pixels in from the nearer edges.
    const int ox = x < 400 ? 300 : -300, oy = y < 300 ? 300 : -300;
    // The shift points away from the nearer edges: (-10, -5) is compared with a copy at (290,
    // 295), and (785, 595) with one at (485, 295).
    const std::vector<uint32_t> open = drawn(text, x + ox, y + oy);
    for (int py = 0; py < H; ++py) {
      for (int px = 0; px < W; ++px) {
        const int qx = px + ox, qy = py + oy;
        // A pixel whose shifted partner falls outside the other buffer has nothing to be compared
        // with.
        if (qx < 0 || qx >= W || qy < 0 || qy >= H) continue;
        ASSERT_EQ(dev->pixel(px, py), open[qy * W + qx]) << px << "," << py;
      }
    }
  }
  // Far away, huge or long: nothing is drawn and nothing breaks.
  std::string lines;
  // 2000 lines of 13 pixels come to 26000, far too few to bring text from INT_MIN onto the screen,
  // but enough to push positions near INT_MAX past the range of an int.
  for (int i = 0; i < 2000; ++i) lines += "0123456789 and on and on\n";
  fill(*dev, kBackground);
  dev->drawText(INT_MIN, INT_MIN, lines.c_str());
  dev->drawText(INT_MAX, INT_MAX, lines.c_str());
  dev->drawText(INT_MAX - 3, 10, lines.c_str());
  dev->drawText(10, INT_MAX - 3, lines.c_str());
  EXPECT_TRUE(changed(*dev).empty());
  dev->drawText(0, 0, lines.c_str());  // covers the screen with lines, clipped at the bottom
  EXPECT_FALSE(changed(*dev).empty());
  // A null text is allowed; coming back from the call is the whole check.
  dev->drawText(0, 0, nullptr);
}

// ---------------------------------------------------------------- frame

TEST_F(DeviceTest, EndFrameHandsTheBackBufferOverAndKeepsIt) {
  init();
  fill(*dev, kBackground);
  dev->drawLine(0, 0, 10, 0, 255, 255, 255);
  // The count is compared with its value just before, so presents from earlier tests do not
  // matter.
  const int before = headless::presentCount();
  dev->endFrame();
  EXPECT_EQ(headless::presentCount(), before + 1);
  ASSERT_NE(headless::lastFrame(), nullptr);
  EXPECT_EQ(headless::lastFrameWidth(), 800);
  EXPECT_EQ(headless::lastFrameHeight(), 600);
  EXPECT_EQ(memcmp(headless::lastFrame(), dev->backBuffer(), sizeof(uint32_t) * W * H), 0);
  EXPECT_EQ(dev->pixel(5, 0), 0xffffffu);  // kept
  EXPECT_EQ(logText(), "");

  headless::failPresent(1);
  dev->endFrame();
  // Nothing was drawn since the last frame, yet the present is tried again and its failure logged
  // a second time.
  dev->endFrame();
  EXPECT_EQ(logText(), "\n[kvne2] - endFrame() - failed : BitBlt\n[kvne2] - endFrame() - failed : BitBlt");
}

TEST_F(DeviceTest, BeforeInitDeviceTextDrawsNothingAndLinesStillClip) {
  fill(*dev, kBackground);
  dev->drawText(10, 10, "no font yet");
  EXPECT_TRUE(changed(*dev).empty());
  dev->drawFrame(-5, -5, 900, 900, 255, 0, 0);  // width and height still 0
  dev->drawPointer(799, 599);
  dev->drawCrosshair(799, 599, 255, 0, 0);
  // The markers are held by the device's width and height, not by the size of the buffer, so
  // before initDevice() they all end up at the top left. The limit of 20 leaves room for the
  // 17-pixel pointer.
  for (auto [x, y] : changed(*dev)) EXPECT_TRUE(x < 20 && y < 20) << x << "," << y;
}

TEST_F(DeviceTest, EndFrameBeforeInitDeviceSaysSoAndStillPresents) {
  const int before = headless::presentCount();
  // Even without a device set up, the frame must be presented exactly once, so the log line is a
  // notice and not an early way out.
  dev->endFrame();
  EXPECT_EQ(logText(), "\n[kvne2] - endFrame() - failed : hdcBackBuffer = 0");
  EXPECT_EQ(headless::presentCount(), before + 1);
}
