// One frame of the level screen. levelFrame reads as the frame's steps in
// their order: the game steps of the screen (next music track, host
// messages, paging, the map interaction, the global trace growth), which
// run every frame, also while paused or an overlay is open, between the
// drawing of the screen back to front (the skin and the windows, the map
// markers and lines, the info window, the bars and labels, the overlay, the
// pointer). The draw functions below only draw.
#include <cstdio>
#include <limits>

#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "simulation/PrivateMessages.h"
#include "sound/gvSound.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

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
const gvTargetHost* linkHost(const LevelSession& session, const UGameLevelManager& level, int i) {
  const int32_t index = session.kept.bounceLink[i];
  if (index < 0 || index >= level.hostCount) return nullptr;
  return &level.hosts[index];
}

void drawLink(const LevelSession& session, RenderDevice& d, const UGameLevelManager& level, Colour c) {
  const int32_t count = session.kept.bounceCount;
  const gvTargetHost* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    const gvTargetHost* host = linkHost(session, level, i);
    if (host == nullptr) continue;
    if (previous == nullptr) {
      line(d, level.player.localhostMapX, level.player.localhostMapY, host->mapX, host->mapY, c);
    } else {
      line(d, previous->mapX, previous->mapY, host->mapX, host->mapY, c);
    }
    previous = host;
  }
}

void drawConnectionAndTrace(const LevelSession& session, RenderDevice& d, const UGameLevelManager& level) {
  const int32_t px = level.player.localhostMapX, py = level.player.localhostMapY;
  const gvTargetHost& target = level.hosts[session.level.console.selectedHost];
  const int32_t hx = target.mapX, hy = target.mapY;
  line(d, px, py, hx, hy, kRed);
  const int32_t p = session.level.traceTimer.percentDone();
  const int32_t dx = (hx - px) * p / 100;
  const int32_t dy = (hy - py) * p / 100;
  const int32_t tx = hx - dx, ty = hy - dy;
  line(d, hx, hy, tx, ty, kGreen);
  frame(d, tx - 2, ty - 2, tx + 2, ty + 2, kGreen);
  // The mirrored corner stays on the target map (the window at 7, 50 of
  // 273 x 135): a home marker near the map's right or bottom edge would
  // otherwise throw it over the scan and transfer panels.
  constexpr int32_t kMapLeft = 11, kMapTop = 46, kMapRight = 7 + 273 - 1, kMapBottom = 50 + 135 - 1;
  int32_t ax = 2 * px - tx, ay = 2 * py - ty;
  if (ax < kMapLeft) ax = kMapLeft;
  if (ay < kMapTop) ay = kMapTop;
  if (ax > kMapRight) ax = kMapRight;
  if (ay > kMapBottom) ay = kMapBottom;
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

bool selectedHostValid(const LevelSession& session, const UGameLevelManager& level) {
  return session.level.console.selectedHost >= 0 && session.level.console.selectedHost < level.hostCount;
}

// The pointer and this frame's click latches.
struct FramePointer {
  int32_t x = 0, y = 0;
  int left = 0, right = 0;
};

FramePointer takePointer() {
  FramePointer p;
  p.x = getMouseX();
  p.y = getMouseY();
  p.left = takeLeftClick();
  p.right = takeRightClick();
  return p;
}

// The next track when the music has fallen silent; loading it is not game
// time.
void nextTrackIfSilent(const LevelSession& session, gvSound* sound) {
  const uint32_t before = platform::wallClockMs();
  if (sound != nullptr && sound->isChannelPlaying(0) == 0 && gSettings.musicOn && !session.level.tick.paused) {
    autoNextTrack(sound);
  }
  gClock.timeBase += static_cast<int32_t>(platform::wallClockMs() - before);
}

// The windows, the player's marker, the known hosts, and while connected
// the connection with the trace closing in on the player.
void drawWindowsAndHosts(const LevelSession& session, RenderDevice& d, const UGameLevelManager& level) {
  draw(level.backgroundWindow);
  draw(level.targetMapWindow);
  draw(level.consoleWindow);
  draw(level.crackerWindow);
  draw(level.scanWindow);
  draw(level.transferWindow);
  draw(level.traceWindow);
  draw(level.messageCounterWindow);
  draw(level.messageWindow);
  draw(level.iconWindow);

  d.drawCrosshair(level.player.localhostMapX, level.player.localhostMapY, kGreen.r, kGreen.g, kGreen.b);
  for (int32_t i = 0; i < level.hostCount; ++i) {
    const gvTargetHost& host = level.hosts[i];
    if (host.listed != 1) continue;
    frame(d, host.mapX - 2, host.mapY - 2, host.mapX + 2, host.mapY + 2, kRed);
    if (host.isHacked()) d.drawCrosshair(host.mapX, host.mapY, kRed.r, kRed.g, kRed.b);
  }

  if (session.level.console.connected == 1 && selectedHostValid(session, level)) drawConnectionAndTrace(session, d, level);
}

// The bounce link, and while connected the route in red.
void drawBounceLink(const LevelSession& session, RenderDevice& d, const UGameLevelManager& level) {
  if (session.kept.bounceCount > 0) drawLink(session, d, level, kGreen);
  if (session.level.console.connected != 1) return;
  if (session.kept.bounceCount > 0 && selectedHostValid(session, level)) {
    const gvTargetHost* first = linkHost(session, level, 0);
    const gvTargetHost* last = linkHost(session, level, session.kept.bounceCount - 1);
    const gvTargetHost& target = level.hosts[session.level.console.selectedHost];
    const int32_t px = level.player.localhostMapX, py = level.player.localhostMapY;
    if (first != nullptr) line(d, px, py, first->mapX, first->mapY, kRed);
    if (last != nullptr) line(d, target.mapX, target.mapY, last->mapX, last->mapY, kRed);
  }
  drawLink(session, d, level, kRed);
}

// The bounce link block of the info window (rewritten by the tick's info
// step each frame), and the link's trace time the screen keeps.
void writeLinkInfo(LevelSession& session, const UGameLevelManager& level) {
  int32_t bounceTraceTime = 0;
  for (int i = 0; i < session.kept.bounceCount; ++i) {
    const gvTargetHost* host = linkHost(session, level, i);
    if (host != nullptr) bounceTraceTime += host->traceTime;
  }
  session.level.screen.bounceTraceTime = bounceTraceTime;
  gvWindow* info = level.infoWindow;
  if (info == nullptr) return;
  info->write("\n");
  info->write("\n-[bouncer link info]");
  info->print("\n Hosts in link     : %d", session.kept.bounceCount);
  info->print("\n Trace time        : %d s", bounceTraceTime);
}

// Progress of the wire transfer, the download and the upload.
void drawProgressBars(const LevelSession& session, RenderDevice& d) {
  for (const TransferJob* job : {&session.level.transferJob, &session.level.downloadJob, &session.level.uploadJob}) {
    if (job->remaining > 0.0) drawProgressBar(d, job->size, job->remaining);
  }
}

// The frame rate (negative in the first frame after a pause).
void recordFrameRate(LevelSession& session) {
  const double frameMs = session.kept.frameMs;
  session.level.screen.framesPerSecond =
      frameMs != 0.0 ? 1000.0 / frameMs : std::numeric_limits<double>::infinity();
}

void drawMusicLabel(RenderDevice& d) {
  char label[1100];
  if (gSettings.musicOn) {
    std::snprintf(label, sizeof label, "[%s]", currentTrackName());
  } else {
    std::snprintf(label, sizeof label, "[music / OFF]");
  }
  d.drawText(480, 5, label);
}

// The global trace bar shrinks from 100 columns to none.
void drawGlobalTraceBar(const LevelSession& session, RenderDevice& d) {
  const float width = 100.0f - session.level.trace.globalTrace * 0.05f;
  if (width <= 0.0f) return;
  for (int32_t column = 694; static_cast<float>(column - 694) < width; ++column) {
    line(d, column, 586, column, 594, kRed);
  }
}

// The open overlays, the pause and the prompts.
void drawOverlays(const LevelSession& session, const UGameLevelManager& level) {
  if (session.level.console.playWindowOpen) draw(level.playWindow);
  if (session.level.tick.exitPromptOpen) draw(level.exitWindow);
  if (session.level.tick.paused) draw(level.pausedWindow);
  if (session.level.tick.helpOpen) draw(level.quickHelpWindow);
  if (session.level.tick.briefingOpen) draw(level.levelIntroWindow);
  if (session.level.tick.goalsOpen) draw(level.goalsWindow);
}

}  // namespace

void UGameLevelManager::levelFrame(LevelSession& session) {
  RenderDevice& d = *device;
  nextTrackIfSilent(session, sound);
  FramePointer pointer = takePointer();
  deliverHostMessages(session, *this);
  pageMessages(session, *this, pointer.x, pointer.y, pointer.left);
  if (session.level.console.connected == 1) pointer.left = pointer.right = 0;  // while connected the map takes no clicks

  drawWindowsAndHosts(session, d, *this);
  mapInteraction(session, pointer.x, pointer.y, pointer.left, pointer.right);  // pointing, link clicks, the hover scan
  drawBounceLink(session, d, *this);
  writeLinkInfo(session, *this);
  draw(infoWindow);
  drawProgressBars(session, d);
  recordFrameRate(session);
  drawMusicLabel(d);

  globalTraceStep(session);
  drawGlobalTraceBar(session, d);
  drawOverlays(session, *this);
  d.drawPointer(pointer.x, pointer.y);
  d.endFrame();
}
