/*
 * Draws the statistics after a mission and the notice shown while a level loads.
 * loadLevelWithNotice draws the notice once, then hands the level manager a callback that redraws
 * it with a progress bar. One LoadingNotice carries the title window, the device and the draw
 * times through these calls.
 */
#include "shell/ResultScreens.h"

#include <cstdio>

#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "graphics/RenderDevice.h"
#include "world/UGameLevelManager.h"

namespace {
constexpr char kLoadingNotice[] = "Loading the mission - please wait...";
constexpr int kBarRed = 128, kBarGreen = 192, kBarBlue = 255;
}  // namespace

// Integer division drops the remainder: an hIQ of 12400 gives 24. Only the top is capped, so a
// negative hIQ can give a negative ranking.
int32_t rankingOf(int32_t hIQ) {
  const int32_t ranking = hIQ / 500;
  return ranking > 400 ? 400 : ranking;
}

void drawAccomplishedStats(RenderDevice& device, int32_t hIQ, int32_t balance, int32_t targetsHacked) {
  const int32_t ranking = rankingOf(hIQ);
  device.drawText(10, 390, "Mission accomplished");
  char textBuffer[800];  // each statistics line is formatted here before it is drawn
  std::snprintf(textBuffer, sizeof textBuffer, "Hacker IQ (hIQ) : %d pts", hIQ);
  device.drawText(10, 405, textBuffer);
  std::snprintf(textBuffer, sizeof textBuffer, "Account balance : %d $", balance);
  device.drawText(10, 420, textBuffer);
  std::snprintf(textBuffer, sizeof textBuffer, "Targets hacked  : %d ", targetsHacked);
  device.drawText(10, 435, textBuffer);
  std::snprintf(textBuffer, sizeof textBuffer, "Ranking         : %d ", ranking);
  device.drawText(10, 450, textBuffer);

  // Four boxes, zero to wired, filled with one line per 10/13 of a rank;
  // every other line is a pixel shorter at both ends.
  for (int box = 0; box < 4; ++box) {
    device.drawFrame(283 + 65 * box, 418, 348 + 65 * box, 433, kBarRed, kBarGreen, kBarBlue);
  }
  // Dividing first makes the bar grow in steps of 13 lines: a ranking of 57 gives 5 * 13 = 65, the
  // width of one box. Zero or less draws no line.
  const int32_t lines = ranking / 10 * 13;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t r = i % 2;
    device.drawLine(283 + i, 418 + r, 283 + i, 433 - r, kBarRed, kBarGreen, kBarBlue);
  }
  device.drawText(288, 420, "zero");
  device.drawText(353, 420, "one");
  device.drawText(418, 420, "kernel");
  device.drawText(483, 420, "wired");
  // Nothing else on this screen says how to go on.
  device.drawText(283, 450, "press ENTER to continue");
}

void showLoadingScreen(gvWindow* title, RenderDevice* device) {
  if (device == nullptr) return;
  if (title != nullptr) title->draw();
  device->drawText(10, 390, kLoadingNotice);
  device->endFrame();
}

// Both times are taken after the drawing, so the waits in showLoadingProgress start once the
// notice is up.
void showLoadingNotice(LoadingNotice& notice) {
  showLoadingScreen(notice.title, notice.device);
  notice.shownAt = notice.drawnAt = getTimeMs();
  notice.drawn = 1;
}

void showLoadingProgress(LoadingNotice& notice, int32_t permille) {
  if (notice.device == nullptr) return;
  const int32_t now = getTimeMs();
  // Both waits must have passed: shownAt stays fixed, so a short load never gets a bar, while
  // drawnAt moves with each redraw and limits how often frames are drawn.
  if (now - notice.shownAt < LoadingNotice::kMomentMs || now - notice.drawnAt < LoadingNotice::kRedrawMs) return;
  RenderDevice& device = *notice.device;
  if (notice.title != nullptr) notice.title->draw();
  device.drawText(10, 390, kLoadingNotice);
  // A bar as long as the notice, filled as far as the load has come.
  constexpr int32_t kLeft = 10, kTop = 408, kWidth = 252, kHeight = 8;
  if (permille < 0) permille = 0;
  if (permille > 1000) permille = 1000;
  device.drawFrame(kLeft, kTop, kLeft + kWidth, kTop + kHeight, kBarRed, kBarGreen, kBarBlue);
  // Multiplying first keeps the fraction: 249 * 500 / 1000 = 124. With permille clamped above, the
  // fill ends at x = 261 at most, inside the frame's right edge at 262.
  const int32_t filled = (kWidth - 3) * permille / 1000;
  for (int32_t y = kTop + 2; y <= kTop + kHeight - 2; ++y) {
    device.drawLine(kLeft + 2, y, kLeft + 2 + filled, y, kBarRed, kBarGreen, kBarBlue);
  }
  device.endFrame();
  notice.drawnAt = now;
  ++notice.drawn;
}

namespace {
void reportProgress(void* notice, int32_t permille) {
  showLoadingProgress(*static_cast<LoadingNotice*>(notice), permille);
}
}  // namespace

void loadLevelWithNotice(UGameLevelManager& manager, const char* levelName, gvWindow* title, RenderDevice* device) {
  LoadingNotice notice;
  notice.title = title;
  notice.device = device;
  showLoadingNotice(notice);
  manager.loadProgress = {reportProgress, &notice};
  manager.LoadLevel(levelName);
  // The manager holds the address of the local notice, so the callback must be cleared before this
  // function returns.
  manager.loadProgress = {};
}

const char* loadingNotice() { return kLoadingNotice; }
