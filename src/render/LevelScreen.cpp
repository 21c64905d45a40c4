// One frame of the level screen, back to front: the skin and the windows,
// the map markers and lines, the info window, the bars and labels, the
// overlay, the pointer. The steps that happen to live here (next music
// track, host messages, paging, the map interaction, the global trace
// growth) run every frame, also while paused or an overlay is open.
#include "render/LevelScreen.h"

#include <cstdio>
#include <limits>

#include "commands/ConsoleState.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "engine/Settings.h"
#include "simulation/LevelTickState.h"
#include "simulation/PrivateMessages.h"
#include "simulation/TraceState.h"
#include "sound/gvSound.h"
#include "world/UGameLevelManager.h"

LevelScreenState gLevelScreen;

void resetLevelScreen() { gLevelScreen = LevelScreenState{}; }

namespace {

struct Colour {
  int32_t r, g, b;
};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kYellow{255, 255, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kBarLight{127, 156, 186};
constexpr Colour kBarDark{120, 150, 180};

void line(RenderDevice& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour c) {
  d.drawLine(x1, y1, x2, y2, c.r, c.g, c.b);
}
void frame(RenderDevice& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour c) {
  d.drawFrame(x1, y1, x2, y2, c.r, c.g, c.b);
}
void draw(gvWindow* window) {
  if (window != nullptr) window->draw();
}

// A bounce link entry that names no host of this level (never expected)
// is skipped rather than read past the host table.
const gvTargetHost* linkHost(const UGameLevelManager& level, int i) {
  const int32_t index = gConsole.bounceLink[i];
  if (index < 0 || index >= level.hostCount) return nullptr;
  return &level.hosts[index];
}

void drawLink(RenderDevice& d, const UGameLevelManager& level, Colour c) {
  const int32_t count = gConsole.bounceCount;
  const gvTargetHost* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    const gvTargetHost* host = linkHost(level, i);
    if (host == nullptr) continue;
    if (previous == nullptr) {
      line(d, level.player.localhostMapX, level.player.localhostMapY, host->mapX, host->mapY, c);
    } else {
      line(d, previous->mapX, previous->mapY, host->mapX, host->mapY, c);
    }
    previous = host;
  }
}

void drawConnectionAndTrace(RenderDevice& d, const UGameLevelManager& level) {
  const int32_t px = level.player.localhostMapX, py = level.player.localhostMapY;
  const gvTargetHost& target = level.hosts[gConsole.selectedHost];
  const int32_t hx = target.mapX, hy = target.mapY;
  line(d, px, py, hx, hy, kRed);
  const int32_t p = level.traceTimer.percentDone();
  const int32_t dx = (hx - px) * p / 100;
  const int32_t dy = (hy - py) * p / 100;
  const int32_t tx = hx - dx, ty = hy - dy;
  line(d, hx, hy, tx, ty, kGreen);
  frame(d, tx - 2, ty - 2, tx + 2, ty + 2, kGreen);
  int32_t ax = 2 * px - tx, ay = 2 * py - ty;
  if (ax < 11) ax = 11;
  if (ay < 46) ay = 46;
  frame(d, ax, ay, tx, ty, kYellow);
}

void drawProgressBar(RenderDevice& d, double total, double remaining) {
  if (total <= 0.0) return;  // a job without a size has nothing to show
  double share = (total - remaining) * 100 / total;
  if (share < 0.0) share = 0.0;
  const int32_t p = static_cast<int32_t>(share > 100.0 ? 100.0 : share);
  frame(d, 299, 150, 501, 170, kBlue);
  for (int32_t x = 300; x < 300 + 2 * p; ++x) {
    if ((x - 300) % 10 == 9) {
      line(d, x, 155, x, 165, kBarDark);
    } else {
      line(d, x, 151, x, 169, kBarLight);
    }
  }
}

bool selectedHostValid(const UGameLevelManager& level) {
  return gConsole.selectedHost >= 0 && gConsole.selectedHost < level.hostCount;
}

}  // namespace

void UGameLevelManager::render() {
  RenderDevice& d = *device;
  const int32_t px = player.localhostMapX, py = player.localhostMapY;

  // 1. The next track when the music has fallen silent; loading it is not
  // game time.
  const uint32_t before = platform::wallClockMs();
  if (sound != nullptr && sound->isChannelPlaying(0) == 0 && gSettings.musicOn && !gLevelTick.paused) {
    autoNextTrack(sound);
  }
  gClock.timeBase += static_cast<int32_t>(platform::wallClockMs() - before);

  // 2. The pointer and this frame's clicks.
  const int32_t x = getMouseX(), y = getMouseY();
  int left = takeLeftClick();
  int right = takeRightClick();

  // 3, 4. Host messages and message paging.
  deliverHostMessages(*this);
  pageMessages(*this, x, y, left);

  // 5. While connected the map takes no clicks.
  if (gConsole.connected == 1) left = right = 0;

  // 6. The windows.
  draw(backgroundWindow);
  draw(targetMapWindow);
  draw(consoleWindow);
  draw(crackerWindow);
  draw(scanWindow);
  draw(transferWindow);
  draw(traceWindow);
  draw(messageCounterWindow);
  draw(messageWindow);
  draw(iconWindow);

  // 7, 8. The player's marker and the known hosts.
  d.drawCrosshair(px, py, kGreen.r, kGreen.g, kGreen.b);
  for (int32_t i = 0; i < hostCount; ++i) {
    const gvTargetHost& host = hosts[i];
    if (host.listed != 1) continue;
    frame(d, host.mapX - 2, host.mapY - 2, host.mapX + 2, host.mapY + 2, kRed);
    if (host.isHacked()) d.drawCrosshair(host.mapX, host.mapY, kRed.r, kRed.g, kRed.b);
  }

  // 9. The connection and the trace closing in on the player.
  if (gConsole.connected == 1 && selectedHostValid(*this)) drawConnectionAndTrace(d, *this);

  // 10. Pointing, bounce link clicks and the hover scan.
  mapInteraction(x, y, left, right);

  // 11. The bounce link, and while connected the route in red.
  if (gConsole.bounceCount > 0) drawLink(d, *this, kGreen);
  if (gConsole.connected == 1) {
    if (gConsole.bounceCount > 0 && selectedHostValid(*this)) {
      const gvTargetHost* first = linkHost(*this, 0);
      const gvTargetHost* last = linkHost(*this, gConsole.bounceCount - 1);
      const gvTargetHost& target = hosts[gConsole.selectedHost];
      if (first != nullptr) line(d, px, py, first->mapX, first->mapY, kRed);
      if (last != nullptr) line(d, target.mapX, target.mapY, last->mapX, last->mapY, kRed);
    }
    drawLink(d, *this, kRed);
  }

  // 12. The bounce link block of the info window.
  int32_t bounceTraceTime = 0;
  for (int i = 0; i < gConsole.bounceCount; ++i) {
    const gvTargetHost* host = linkHost(*this, i);
    if (host != nullptr) bounceTraceTime += host->traceTime;
  }
  gLevelScreen.bounceTraceTime = bounceTraceTime;
  if (infoWindow != nullptr) {
    infoWindow->write("\n");
    infoWindow->write("\n-[bouncer link info]");
    infoWindow->print("\n Hosts in link     : %d", gConsole.bounceCount);
    infoWindow->print("\n Trace time        : %d s", bounceTraceTime);
  }
  draw(infoWindow);

  // 13. Progress of the wire transfer, the download and the upload.
  if (gConsole.transferRemaining > 0.0) drawProgressBar(d, gConsole.transferAmount, gConsole.transferRemaining);
  if (gConsole.downloadRemaining > 0.0) drawProgressBar(d, gConsole.downloadSize, gConsole.downloadRemaining);
  if (gConsole.uploadRemaining > 0.0) drawProgressBar(d, gConsole.uploadSize, gConsole.uploadRemaining);

  // 14. The frame rate (negative in the first frame after a pause).
  const double frameMs = gLevelTick.frameMs;
  gLevelScreen.framesPerSecond =
      frameMs != 0.0 ? 1000.0 / frameMs : std::numeric_limits<double>::infinity();

  // 15. The music label.
  char label[1100];
  if (gSettings.musicOn) {
    std::snprintf(label, sizeof label, "[%s]", currentTrackName());
  } else {
    std::snprintf(label, sizeof label, "[music / OFF]");
  }
  d.drawText(480, 5, label);

  // 16. The global trace grows; its bar shrinks from 100 columns to none.
  globalTraceStep();
  const float width = 100.0f - gTrace.globalTrace * 0.05f;
  if (width > 0.0f) {
    for (int32_t column = 694; static_cast<float>(column - 694) < width; ++column) {
      line(d, column, 586, column, 594, kRed);
    }
  }

  // 17. The open overlay.
  if (gConsole.playWindowOpen) draw(playWindow);
  if (gLevelTick.exitPromptOpen) draw(exitWindow);
  if (gLevelTick.paused) draw(pausedWindow);
  if (gLevelTick.helpOpen) draw(quickHelpWindow);
  if (gLevelTick.briefingOpen) draw(levelIntroWindow);
  if (gLevelTick.goalsOpen) draw(goalsWindow);

  // 18. The pointer on top.
  d.drawPointer(x, y);
  d.endFrame();
}
