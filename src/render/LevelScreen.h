// The level screen: UGameLevelManager::render draws a running level once a
// frame and carries the level's mouse handling.
#pragma once

#include <cstdint>

struct LevelScreenState {
  double framesPerSecond = 0.0;  // 1000 / frameMs, every frame
  int32_t bounceTraceTime = 0;   // plain sum of the link hosts' trace times
};
extern LevelScreenState gLevelScreen;

void resetLevelScreen();  // tests
