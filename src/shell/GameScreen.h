// The screen the game is on: exactly one at a time, as DOOM keeps its
// gamestate. UEngine::Frame (ScreenStateMachine.cpp) steps it once a frame.
#pragma once

#include <cstdint>

// In the order UEngine::Frame steps them. A screen that hands over to one
// further down the list is stepped as that one in the same frame (the menu's
// CREDITS shows the credits at once, Enter on the last accomplished screen
// the campaign-finished message); one that hands over to a screen above it
// shows that one from the next frame on.
enum class Screen : int32_t {
  Menu,             // the main menu and its lists
  Login,            // a new player types a name
  Credits,
  Exit,             // the player chose EXIT: Frame returns 1
  Lost,             // mission failed
  Playing,          // the current level runs
  Intro,            // the current level's intro
  Accomplished,     // mission accomplished
  Finished,         // the campaign is won: the message and the job board's offer
  MakingBoard,      // korvane-gen makes the board's jobs, one run after another
  Board,            // the jobs side by side, waiting for 1 to 3 or Esc
  ContractOutcome,  // what became of the board
};
extern Screen gScreen;

void resetScreen();  // tests: back to the start-up screen, the menu
