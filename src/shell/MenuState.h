// The main menu's state, kept between frames and between visits.
#pragma once

#include <cstdint>

enum MenuStateValue : int32_t {
  MENU_MAIN_AGAIN = -2,  // Escape on the main list: shown again next frame
  MENU_MAIN = -1,
  MENU_CONNECT = 0,
  MENU_REHASH = 1,
  MENU_SKIN = 2,
  MENU_MOD = 3,
  MENU_CREDITS = 4,
  MENU_EXIT = 5,
};

// What menuList returns besides a chosen index.
constexpr int kMenuNothing = -1;
constexpr int kMenuEscape = -2;

struct MenuState {
  int32_t menuState = MENU_MAIN;
  int32_t mainChoice = 0;   // highlighted entry of the main list
  int32_t listChoice = 0;   // highlighted entry of the open sub-list
  int32_t listTop = 0;      // the first entry the open list shows (a long list scrolls)
  int32_t profileSlot = 0;  // slot index (0 to 4) of the game in progress
  // The line telling the player that the last save of the game failed and
  // why, "" after a good save: drawn on the accomplished screen and the
  // level intro until the player goes on.
  char saveProblem[160] = {};
  int32_t deleteAsked = -1; // slot whose deletion waits for a second Enter; -1 none
  // What the menu tells the player went wrong (a mod without a level to
  // play, a profile not emptied): drawn under the menu window until the
  // next Enter or Escape. "" when there is nothing.
  char notice[200] = {};
  int32_t exitTold = 0;     // EXIT was refused once because the sound settings could not be saved
};
extern MenuState gMenu;

void resetMenuState();  // tests
