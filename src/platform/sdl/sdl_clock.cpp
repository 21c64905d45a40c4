// The real clock: a monotonic count of milliseconds since the process
// started (taken at static construction, before the game's entry runs).
#include <chrono>

#include "platform/platform.h"

namespace {
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
}

namespace platform {
uint32_t wallClockMs() {
  const auto elapsed = std::chrono::steady_clock::now() - processStart;
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
void spinWait(int32_t) {}  // the caller keeps reading the clock
}  // namespace platform
