// The browser's clock: milliseconds since the page started the program.
// A busy wait gives the browser the time it waits for, so the page stays
// alive while the game waits.
#include <emscripten.h>

#include "platform/platform.h"

namespace {
const double processStart = emscripten_get_now();
}

namespace platform {

uint32_t wallClockMs() {
  return static_cast<uint32_t>(emscripten_get_now() - processStart);
}

void spinWait(int32_t remainingMs) {
  // At most one frame at a time, so that the wait ends on time.
  int32_t ms = remainingMs < 1 ? 1 : remainingMs;
  if (ms > 16) ms = 16;
  emscripten_sleep(static_cast<unsigned>(ms));
}

}  // namespace platform
