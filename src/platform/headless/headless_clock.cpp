#include "platform/platform.h"

namespace {
uint32_t manualClockMs = 0;
}

namespace platform {
uint32_t wallClockMs() { return manualClockMs; }
void spinWait(int32_t remainingMs) {
  if (remainingMs > 0) manualClockMs += static_cast<uint32_t>(remainingMs);
}
}  // namespace platform
