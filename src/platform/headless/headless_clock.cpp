// The manual clock of the headless back end: time moves only when a test
// moves it or a busy wait spins on it.
#include "platform/headless/headless.h"

namespace {
uint32_t manualClockMs = 0;
}

namespace platform {
uint32_t wallClockMs() { return manualClockMs; }
void spinWait(int32_t remainingMs) {
  if (remainingMs > 0) manualClockMs += static_cast<uint32_t>(remainingMs);
}
}  // namespace platform

namespace headless {
void setClockMs(uint32_t ms) { manualClockMs = ms; }
void advanceClockMs(uint32_t ms) { manualClockMs += ms; }
uint32_t clockMs() { return manualClockMs; }
}  // namespace headless
