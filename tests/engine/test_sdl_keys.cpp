#include "platform/sdl_keys.h"

#include <gtest/gtest.h>

namespace {
int vk(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return sdlkeys::virtualKeyOf(key);
}
int usKey(SDL_Scancode scancode) { return vk(scancode, SDL_GetKeyFromScancode(scancode)); }
}  // namespace

TEST(SdlKeys, UsKeyboardGivesTheGamesVirtualKeys) {
  struct Case {
    SDL_Scancode scancode;
    int code;
  } cases[] = {
      {SDL_SCANCODE_A, 65},          {SDL_SCANCODE_Z, 90},          {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_1, 49},          {SDL_SCANCODE_9, 57},          {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F6, 117},        {SDL_SCANCODE_F12, 123},       {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},   {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_TAB, 9},         {SDL_SCANCODE_PAUSE, 19},      {SDL_SCANCODE_PAGEUP, 33},
      {SDL_SCANCODE_PAGEDOWN, 34},   {SDL_SCANCODE_END, 35},        {SDL_SCANCODE_HOME, 36},
      {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_UP, 38},         {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},       {SDL_SCANCODE_DELETE, 46},     {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187},    {SDL_SCANCODE_COMMA, 188},
      {SDL_SCANCODE_MINUS, 189},     {SDL_SCANCODE_PERIOD, 190},    {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
      // Keys the game has no code for.
      {SDL_SCANCODE_LSHIFT, 0},      {SDL_SCANCODE_KP_5, 0},        {SDL_SCANCODE_INSERT, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(usKey(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
}

TEST(SdlKeys, PrintingKeysFollowTheLayoutOthersTheirPosition) {
  EXPECT_EQ(vk(SDL_SCANCODE_Q, SDLK_a), 'A');          // the A of a French keyboard
  EXPECT_EQ(vk(SDL_SCANCODE_M, SDLK_COMMA), 188);      // its comma
  EXPECT_EQ(vk(SDL_SCANCODE_1, SDLK_AMPERSAND), '1');  // its digit row
  EXPECT_EQ(vk(SDL_SCANCODE_2, 0xE9), '2');            // a non-ASCII character on the digit row
  EXPECT_EQ(vk(SDL_SCANCODE_F, 0x430), 'F');           // a Cyrillic letter
}

// F10 and keys pressed with Alt held belong to the window: nothing is
// queued for them (F10 typed "y" and Alt+F4 switched the music track).
TEST(SdlKeys, SystemKeysAreNotQueued) {
  struct Case {
    SDL_Scancode scancode;
    Uint16 mod;
    int code;
  } cases[] = {
      {SDL_SCANCODE_F10, KMOD_NONE, 0},
      {SDL_SCANCODE_F10, KMOD_LSHIFT, 0},
      {SDL_SCANCODE_A, KMOD_LALT, 0},
      {SDL_SCANCODE_F4, KMOD_LALT, 0},
      {SDL_SCANCODE_RETURN, KMOD_RALT, 0},
      {SDL_SCANCODE_7, KMOD_RALT | KMOD_NUM, 0},
      {SDL_SCANCODE_TAB, KMOD_LALT | KMOD_LSHIFT, 0},
      // AltGr (Ctrl and Alt together) types; so do the other modifiers.
      {SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, 'Q'},
      {SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, 'A'},
      {SDL_SCANCODE_F4, KMOD_NONE, 115},
      {SDL_SCANCODE_F9, KMOD_NONE, 120},
      {SDL_SCANCODE_F11, KMOD_NONE, 122},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vk(c.scancode, SDL_GetKeyFromScancode(c.scancode), c.mod), c.code)
        << SDL_GetScancodeName(c.scancode) << " with modifiers " << c.mod;
  }
}
