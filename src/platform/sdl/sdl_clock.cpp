#include <SDL.h>

#include "platform/platform.h"

namespace platform {
uint32_t wallClockMs() { return SDL_GetTicks(); }
void spinWait(int32_t) {}
}  // namespace platform
