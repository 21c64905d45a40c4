// One frame per display refresh: the pacer's sleeps, driven with made-up
// times (a frame's work, how long a present blocks).
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t kPeriod = 16667;  // 60 Hz

// Runs frames of `workUs` each; a present blocks until the next refresh
// when `vsyncWorks`, else it takes 1 ms. Every frame presents unless
// `presentEvery` says otherwise. Returns when each frame ended.
std::vector<int64_t> run(FramePacer& pacer, int frames, int64_t workUs, bool vsyncWorks, int presentEvery = 1,
                         int64_t slowFrameUs = 0) {
  std::vector<int64_t> ends;
  int64_t now = 1000000;
  for (int i = 0; i < frames; ++i) {
    now += i == frames / 2 && slowFrameUs > 0 ? slowFrameUs : workUs;
    const bool present = i % presentEvery == 0;
    now += pacer.waitBefore(now, present);
    if (present) now = vsyncWorks ? (now / kPeriod + 1) * kPeriod : now + 1000;
    pacer.frameDone(now, present);
    ends.push_back(now);
  }
  return ends;
}

}  // namespace

TEST(FramePacer, OneFramePerRefreshWhateverPacesThePresents) {
  struct Case {
    const char* name;
    bool vsyncClaimed, vsyncWorks;
    int presentEvery;
    int64_t workUs;
  } cases[] = {
      {"no vsync: the pacer sleeps the rest of each period", false, false, 1, 2000},
      {"vsync claimed but not in effect: found out, then paced", true, false, 1, 2000},
      {"vsync in effect: the presents pace the frames", true, true, 1, 2000},
      {"frames with nothing new to present are paced too", true, true, 3, 2000},
      {"no vsync and nothing to present", false, false, 1000, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer;
    pacer.start(kPeriod, c.vsyncClaimed);
    const std::vector<int64_t> ends = run(pacer, 600, c.workUs, c.vsyncWorks, c.presentEvery);
    // After the first few frames (while a false vsync claim is found out),
    // no two frames end within less than most of a period, and 10 s of
    // frames take 10 s.
    for (size_t i = 10; i < ends.size(); ++i) EXPECT_GE(ends[i] - ends[i - 1], kPeriod * 9 / 10) << i;
    const double perFrame = static_cast<double>(ends.back() - ends[10]) / static_cast<double>(ends.size() - 11);
    EXPECT_NEAR(perFrame, kPeriod, kPeriod * 0.05);
    EXPECT_EQ(pacer.vsyncInEffect(), c.vsyncClaimed && c.vsyncWorks);
  }
}

TEST(FramePacer, ASlowFrameIsNotMadeUpWithAFastOne) {
  FramePacer pacer;
  pacer.start(kPeriod, false);
  const std::vector<int64_t> ends = run(pacer, 100, 2000, false, 1, 70000);
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_GE(ends[i] - ends[i - 1], kPeriod * 9 / 10) << i;
  // Frames that take longer than a period are not slowed down further.
  FramePacer busy;
  busy.start(kPeriod, false);
  const std::vector<int64_t> slow = run(busy, 20, 30000, false);
  for (size_t i = 1; i < slow.size(); ++i) EXPECT_EQ(slow[i] - slow[i - 1], 31000) << i;
}

TEST(FramePacer, UnknownRefreshRatesCountAs60Hz) {
  EXPECT_EQ(refreshPeriodUs(60), 16667);
  EXPECT_EQ(refreshPeriodUs(144), 6944);
  EXPECT_EQ(refreshPeriodUs(0), 16667);
  EXPECT_EQ(refreshPeriodUs(-5), 16667);
  EXPECT_EQ(refreshPeriodUs(100000), 16667);
}
