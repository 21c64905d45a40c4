// The screen flags that UEngine::Frame tests in a fixed order each frame.
// Several can be set at once; 1 set, 0 clear.
#pragma once

struct ScreenFlags {
  int screenMenu = 1;          // the main menu runs this frame
  int screenIntro = 0;         // the current level's intro is shown
  int screenPlaying = 0;       // the current level runs
  int screenLost = 0;          // mission failed
  int screenAccomplished = 0;  // mission accomplished
  int screenCredits = 0;       // credits
  int screenExit = 0;          // the player chose EXIT: Frame returns 1
};
extern ScreenFlags gScreen;

void resetScreenFlags();  // tests: back to the start-up values
