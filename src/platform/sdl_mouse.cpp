/*
 * Motion and button events become one message each: an id, the held-button flags and the position
 * packed into one number. Motion takes its flags from the state SDL sends with the event, while
 * presses and releases keep theirs in the caller's *buttons.
 */
#include "platform/sdl_mouse.h"

namespace sdlmouse {

namespace {

// Clamping comes before packing, so a negative never reaches the masks: (810, -3) in an 800x600
// picture becomes (799, 0), packed as 0x31F with y in the high half.
int64_t pointParam(int x, int y, int width, int height) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (width > 0 && x >= width) x = width - 1;
  if (height > 0 && y >= height) y = height - 1;
  return static_cast<int64_t>((static_cast<uint32_t>(y) & 0xFFFF) << 16 |
                              (static_cast<uint32_t>(x) & 0xFFFF));
}

// The middle button gets 0, so its messages leave *buttons unchanged.
uint32_t buttonFlag(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return platform::MK_LEFT_FLAG;
  if (button == SDL_BUTTON_RIGHT) return platform::MK_RIGHT_FLAG;
  return 0;
}

uint32_t buttonFlags(uint32_t sdlState) {
  uint32_t flags = 0;
  if (sdlState & SDL_BUTTON_LMASK) flags |= platform::MK_LEFT_FLAG;
  if (sdlState & SDL_BUTTON_RMASK) flags |= platform::MK_RIGHT_FLAG;
  return flags;
}

uint32_t buttonMessage(uint8_t button, bool down) {
  switch (button) {
    case SDL_BUTTON_LEFT: return down ? platform::MSG_LBUTTONDOWN : platform::MSG_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return down ? platform::MSG_RBUTTONDOWN : platform::MSG_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return down ? platform::MSG_MBUTTONDOWN : platform::MSG_MBUTTONUP;
    default: return 0;
  }
}

}  // namespace

bool translate(const SDL_Event& e, int width, int height, uint32_t* buttons, platform::Message* out) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      *out = {platform::MSG_MOUSEMOVE, buttonFlags(e.motion.state), pointParam(e.motion.x, e.motion.y, width, height)};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const uint32_t id = buttonMessage(e.button.button, down);
      // Leaving here, before *buttons is touched, keeps side buttons out of the held flags.
      if (id == 0) return false;
      // As on the original system, the flags tell the buttons held after
      // this press or release.
      if (down) *buttons |= buttonFlag(e.button.button);
      else *buttons &= ~buttonFlag(e.button.button);
      *out = {id, *buttons, pointParam(e.button.x, e.button.y, width, height)};
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sdlmouse
