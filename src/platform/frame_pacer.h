// One frame per display refresh. Where the renderer's presents wait for the
// refresh (vsync), they pace the game by themselves; where they do not (a
// software renderer, a virtual display, a driver that ignores the request)
// and for frames that are not presented (the picture did not change), the
// game sleeps the rest of the refresh period, instead of drawing frames
// nobody sees at the cost of a processor core. Shared code, so that tests
// can drive it with made-up times; the SDL back end feeds it the real clock.
#pragma once

#include <cstdint>

class FramePacer {
 public:
  // periodUs: one refresh of the display (microseconds); vsync: the
  // renderer says its presents wait for the refresh.
  void start(int64_t periodUs, bool vsync);
  // Microseconds to sleep at nowUs before the frame ends, with a present
  // (present) or without one (0: go on now).
  int64_t waitBefore(int64_t nowUs, bool present) const;
  // The frame ended at nowUs, with a present or without one.
  void frameDone(int64_t nowUs, bool presented);
  // False once presents came faster than the display refreshes although
  // the renderer claimed vsync: from then on the pacer sleeps.
  bool vsyncInEffect() const { return vsync; }
  int64_t period() const { return periodUs; }

  // Presents that return sooner than this part of a period after the one
  // before count as fast; this many fast ones in a row mean no vsync.
  static constexpr int kFastPresentsForNoVsync = 3;

 private:
  int64_t periodUs = 16667;
  bool vsync = false;
  bool started = false;   // a frame ended since start
  bool presentedOnce = false;
  int64_t lastPresent = 0;
  int64_t due = 0;        // the earliest end of the next frame
  int fastInARow = 0;
};

// The refresh period for a display refresh rate in Hz; 60 Hz when the rate
// is unknown (0) or implausible.
int64_t refreshPeriodUs(int refreshHz);
