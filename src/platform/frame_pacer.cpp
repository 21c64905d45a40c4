#include "platform/frame_pacer.h"

void FramePacer::start(int64_t period, bool presentsWaitForRefresh) {
  periodUs = period > 0 ? period : refreshPeriodUs(0);
  vsync = presentsWaitForRefresh;
  started = false;
  presentedOnce = false;
  fastInARow = 0;
}

int64_t FramePacer::waitBefore(int64_t nowUs, bool present) const {
  if ((vsync && present) || !started || nowUs >= due) return 0;
  return due - nowUs;
}

void FramePacer::frameDone(int64_t nowUs, bool presented) {
  if (presented) {
    if (presentedOnce && vsync) {
      fastInARow = nowUs - lastPresent < periodUs * 3 / 4 ? fastInARow + 1 : 0;
      if (fastInARow >= kFastPresentsForNoVsync) vsync = false;
    }
    lastPresent = nowUs;
    presentedOnce = true;
  }
  // One frame per period: the next one ends a period after this one was
  // due, or, after a frame that ran late, a period from now.
  if (started && nowUs - due < periodUs) {
    due += periodUs;
  } else {
    due = nowUs + periodUs;
  }
  started = true;
}

int64_t refreshPeriodUs(int refreshHz) {
  if (refreshHz < 20 || refreshHz > 1000) refreshHz = 60;
  return (1000000 + refreshHz / 2) / refreshHz;
}
