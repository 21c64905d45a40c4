/*
 * Checks sdlmouse::translate, which turns an SDL event into a platform message and returns false
 * for events it does not handle. The events are built by hand, so no window or SDL event queue is
 * needed. The mask of held buttons belongs to the caller and is updated by translate, so calls
 * that share it form a sequence in which each result depends on earlier presses.
 */
#include "platform/sdl_mouse.h"

#include <gtest/gtest.h>

namespace {

SDL_Event motion(int x, int y, uint32_t state) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

SDL_Event button(bool down, uint8_t which, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// y goes above the low 16 bits and x into them: point(10, 20) is 20 * 65536 + 10 = 1310730. x must
// not be negative, or its sign bits would overwrite y.
int64_t point(int x, int y) { return static_cast<int64_t>(y) << 16 | x; }

TEST(SdlMouse, PositionsArePackedAndPulledOntoThePicture) {
  const struct {
    int x, y;
    int64_t expected;
  } cases[] = {
      {0, 0, point(0, 0)},       {799, 599, point(799, 599)}, {400, 300, point(400, 300)},
      {-5, -1, point(0, 0)},     {800, 600, point(799, 599)}, {1500, 20, point(799, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // The mask starts empty, so the left flag expected below can only come from the motion event's
    // own state.
    uint32_t buttons = 0;
    platform::Message m{};
    ASSERT_TRUE(sdlmouse::translate(motion(c.x, c.y, SDL_BUTTON_LMASK), 800, 600, &buttons, &m));
    EXPECT_EQ(m.id, platform::MSG_MOUSEMOVE);
    EXPECT_EQ(m.wParam, platform::MK_LEFT_FLAG);
    EXPECT_EQ(m.lParam, c.expected);
  }
}

TEST(SdlMouse, ButtonFlagsTellTheButtonsHeldAfterEachPressOrRelease) {
  uint32_t buttons = 0;
  platform::Message m{};
  ASSERT_TRUE(sdlmouse::translate(button(true, SDL_BUTTON_LEFT, 10, 20), 800, 600, &buttons, &m));
  EXPECT_EQ(m.id, platform::MSG_LBUTTONDOWN);
  EXPECT_EQ(m.wParam, platform::MK_LEFT_FLAG);
  EXPECT_EQ(m.lParam, point(10, 20));

  ASSERT_TRUE(sdlmouse::translate(button(true, SDL_BUTTON_RIGHT, 10, 20), 800, 600, &buttons, &m));
  EXPECT_EQ(m.id, platform::MSG_RBUTTONDOWN);
  EXPECT_EQ(m.wParam, platform::MK_LEFT_FLAG | platform::MK_RIGHT_FLAG);

  ASSERT_TRUE(sdlmouse::translate(button(false, SDL_BUTTON_LEFT, 10, 20), 800, 600, &buttons, &m));
  EXPECT_EQ(m.id, platform::MSG_LBUTTONUP);
  EXPECT_EQ(m.wParam, platform::MK_RIGHT_FLAG);

  // The middle button has a message but no flag.
  ASSERT_TRUE(sdlmouse::translate(button(true, SDL_BUTTON_MIDDLE, 10, 20), 800, 600, &buttons, &m));
  EXPECT_EQ(m.id, platform::MSG_MBUTTONDOWN);
  EXPECT_EQ(m.wParam, platform::MK_RIGHT_FLAG);

  // Side buttons and other events are not the mouse messages the game reads.
  EXPECT_FALSE(sdlmouse::translate(button(true, SDL_BUTTON_X1, 10, 20), 800, 600, &buttons, &m));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(sdlmouse::translate(key, 800, 600, &buttons, &m));
  // The refused events left the mask alone, and so did the middle press.
  EXPECT_EQ(buttons, platform::MK_RIGHT_FLAG);
}

}  // namespace
