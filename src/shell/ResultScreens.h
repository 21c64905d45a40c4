// The result screens' drawing: the mission-accomplished statistics with the
// ranking bar.
#pragma once

#include <cstdint>

class RenderDevice;
class UGameLevelManager;
class gvWindow;

// hIQ / 500, at most 400.
int32_t rankingOf(int32_t hIQ);

// The five statistics lines at x 10 and the ranking bar beside them.
void drawAccomplishedStats(RenderDevice& device, int32_t hIQ, int32_t balance, int32_t targetsHacked);

// One frame of the title picture with a loading line, presented before a
// level is loaded: without it the screen the player just left would stand
// still as if the key had not been taken.
void showLoadingScreen(gvWindow* title, RenderDevice* device);
const char* loadingNotice();

// The loading notice of one level load. A load that takes longer than a
// moment (kMomentMs) shows how far it has come: the notice is drawn again
// with a bar under it, at most every kRedrawMs.
struct LoadingNotice {
  static constexpr int32_t kMomentMs = 200;
  static constexpr int32_t kRedrawMs = 100;
  gvWindow* title = nullptr;
  RenderDevice* device = nullptr;
  int32_t shownAt = 0;   // game clock when the notice was first shown
  int32_t drawnAt = 0;   // ... and when it was last drawn
  int32_t drawn = 0;     // how often it was drawn
};
void showLoadingNotice(LoadingNotice& notice);
// How far the load has come, in thousandths.
void showLoadingProgress(LoadingNotice& notice, int32_t permille);

// Loads a level behind the loading notice.
void loadLevelWithNotice(UGameLevelManager& manager, const char* levelName, gvWindow* title, RenderDevice* device);

// Our own wording of the credits screen's line and the game-finished
// message.
const char* creditsNotice();
const char* gameFinishedMessage();
