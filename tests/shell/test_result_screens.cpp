#include <gtest/gtest.h>

#include "graphics/RenderDevice.h"
#include "shell/ResultScreens.h"
#include "engine/Settings.h"

namespace {

constexpr uint32_t kBar = 0x80C0FF;

}  // namespace

TEST(RankingBar, FillFollowsTheRanking) {
  // The row y 419 lies above the labels and inside every bar line; the
  // last line is at 283 + lines - 1 (x 340 lies inside the first box, away
  // from its edges and its label).
  struct Case {
    int32_t hIQ;
    int32_t ranking;
    int lastLineX;  // -1: no fill
  } cases[] = {
      {0, 0, -1},
      {499, 0, -1},
      {12345, 24, 308},  // 26 lines
      {250000, 400, 799},  // 520 lines, cut at the screen edge
      {-2000, -4, -1},
  };
  for (const Case& c : cases) {
    RenderDevice device;
    device.initDevice(800, 600);
    EXPECT_EQ(rankingOf(c.hIQ), c.ranking) << c.hIQ;
    drawAccomplishedStats(device, c.hIQ, 100, 3);
    if (c.lastLineX < 0) {
      EXPECT_NE(device.pixel(290, 419), kBar) << c.hIQ;
      EXPECT_NE(device.pixel(340, 419), kBar) << c.hIQ;
    } else {
      EXPECT_EQ(device.pixel(284, 419), kBar) << c.hIQ;
      EXPECT_EQ(device.pixel(c.lastLineX, 419), kBar) << c.hIQ;
      if (c.lastLineX < 799) {
        EXPECT_NE(device.pixel(c.lastLineX + 1, 419), kBar) << c.hIQ;
      }
    }
    // The four box outlines are there whatever the ranking.
    for (int x : {283, 348, 413, 478, 543}) EXPECT_EQ(device.pixel(x, 425), kBar) << x;
    EXPECT_EQ(device.pixel(500, 418), kBar);
    EXPECT_EQ(device.pixel(500, 433), kBar);
  }
}

TEST(RankingBar, EveryOtherLineIsShorter) {
  // At the cap the lines run past the boxes, where their ends show: line i
  // (x = 283 + i) spans y 418 + i % 2 to 433 - i % 2.
  RenderDevice device;
  device.initDevice(800, 600);
  drawAccomplishedStats(device, 400 * 500, 0, 0);
  // (The device leaves out a line's end point, as the screen's pen does.)
  EXPECT_NE(device.pixel(600, 418), kBar);  // i = 317: one pixel shorter at each end
  EXPECT_EQ(device.pixel(600, 419), kBar);
  EXPECT_NE(device.pixel(600, 432), kBar);
  EXPECT_EQ(device.pixel(601, 418), kBar);  // i = 318
  EXPECT_EQ(device.pixel(601, 432), kBar);
}

TEST(RankingBar, TheHowToGoOnLineSitsBelowTheBarEvenWhenItIsFull) {
  // The line under the boxes (y 450, from x 283) is drawn in text and never
  // touched by the bar, whose lines end at y 433.
  gSettings.textRed = 255;
  gSettings.textGreen = 255;
  gSettings.textBlue = 0;
  RenderDevice device;
  device.initDevice(800, 600);
  resetSettings();
  if (!device.hasFont()) GTEST_SKIP() << "no font on this machine";
  drawAccomplishedStats(device, 400 * 500, 0, 0);
  int inked = 0;
  for (int y = 440; y < 470; ++y) {
    for (int x = 283; x < 460; ++x) {
      EXPECT_NE(device.pixel(x, y), kBar) << x << "," << y;
      if (device.pixel(x, y) == 0xFFFF00) ++inked;
    }
  }
  EXPECT_GT(inked, 100);
}
