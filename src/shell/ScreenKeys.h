// Keys for the screens between levels. A player is often still typing when
// such a screen comes up (a command during a level's last seconds, a line
// typed as the trace ends the level), and an Enter meant for the console
// must not dismiss a screen before it has been read. So each of these
// screens drops every key for its first moment on the screen and takes only
// keys pressed after it.
#pragma once

#include <cstdint>

// The screens whose keys wait for their moment.
enum class KeyedScreen : int32_t {
  None = 0,
  Intro,
  Lost,
  Accomplished,
  Credits,
  Finished,         // the campaign-finished message
  ContractOutcome,  // what became of the offered contract campaign
};

// How long a screen is shown before it takes a key.
constexpr int32_t kScreenMomentMs = 500;

struct ScreenKeyState {
  KeyedScreen screen = KeyedScreen::None;  // the screen that asked last
  int32_t shownAtMs = 0;                   // game clock when it came up
  uint32_t askedInFrame = 0;               // the frame in which it asked last
  uint32_t frame = 0;                      // frames of UEngine::Frame so far
};
extern ScreenKeyState gScreenKeys;

// Called once at the start of every UEngine::Frame.
void nextScreenFrame();

// The key for this frame of screen: while the screen has been up for less
// than kScreenMomentMs every waiting key is dropped and 0 returned; after
// that the oldest key (popKey). On the intro, failed and accomplished
// screens, which take only Enter, any other key (a letter of a console line
// still being typed) starts the moment again, its Enter dropped with it. A screen is up from the first frame it asks
// until a frame in which it does not.
int32_t screenKey(KeyedScreen screen);

void resetScreenKeys();  // tests
