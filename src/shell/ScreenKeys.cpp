#include "shell/ScreenKeys.h"

#include "engine/GameClock.h"
#include "engine/Input.h"

ScreenKeyState gScreenKeys;

void nextScreenFrame() { ++gScreenKeys.frame; }

int32_t screenKey(KeyedScreen screen) {
  ScreenKeyState& s = gScreenKeys;
  const int32_t now = getTimeMs();
  // Asked in this frame or the one before: the same showing goes on.
  const bool goesOn = s.screen == screen && s.frame - s.askedInFrame <= 1;
  if (!goesOn) {
    s.screen = screen;
    s.shownAtMs = now;
  }
  s.askedInFrame = s.frame;
  if (now - s.shownAtMs < kScreenMomentMs) {
    emptyKeyQueue();  // typed before the screen could be read
    return 0;
  }
  const int32_t key = popKey();
  // The screens a level's console leads into, which take only Enter.
  const bool afterConsole =
      screen == KeyedScreen::Intro || screen == KeyedScreen::Lost || screen == KeyedScreen::Accomplished;
  if (key != 0 && afterConsole && key != VK_ENTER) {
    // A letter here is a line still being typed for the console, so its
    // Enter must not count either: the moment starts again from this key.
    s.shownAtMs = now;
    emptyKeyQueue();
    return 0;
  }
  return key;
}

void resetScreenKeys() { gScreenKeys = ScreenKeyState{}; }
