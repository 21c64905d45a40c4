#include "shell/ResultScreens.h"

#include <cstdio>

#include "console/gvWindow.h"
#include "graphics/RenderDevice.h"

namespace {
// Each statistics line is formatted here before it is drawn.
char textBuffer[800];
constexpr char kLoadingNotice[] = "Loading the mission - please wait...";
constexpr int kBarRed = 128, kBarGreen = 192, kBarBlue = 255;
}  // namespace

int32_t rankingOf(int32_t hIQ) {
  const int32_t ranking = hIQ / 500;
  return ranking > 400 ? 400 : ranking;
}

void drawAccomplishedStats(RenderDevice& device, int32_t hIQ, int32_t balance, int32_t targetsHacked) {
  const int32_t ranking = rankingOf(hIQ);
  device.drawText(10, 390, "Mission accomplished");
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

const char* loadingNotice() { return kLoadingNotice; }
