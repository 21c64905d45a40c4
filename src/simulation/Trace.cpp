// The trace countdown step with its display and warning beeps, the growth
// of the global trace, and the editing of the bounce link on the map.
#include <cstdint>
#include <cstdlib>

#include "commands/CommandIds.h"
#include "commands/ConsoleOutput.h"
#include "engine/GameClock.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

void UGameLevelManager::traceStep(LevelSession& session) {
  session.level.traceTimer.advance();
  if (session.level.traceTimer.expired) {
    session.level.traced = 1;
    gLevelLog.print("\nUGameLevelManager :: player got traced!");
  }
  if (!session.level.traceTimer.active) return;

  const int32_t m = session.level.traceTimer.minutes();
  const int32_t s = session.level.traceTimer.seconds();
  const int32_t c = session.level.traceTimer.centiseconds();
  clearWindow(traceWindow);
  out(traceWindow, m < 10 ? "trace progress : 0%d" : "trace progress : %d", m);
  out(traceWindow, s < 10 ? ":0%d" : ":%d", s);
  out(traceWindow, c < 10 ? ":0%d" : ":%d", c);

  // A beep while a whole number of minutes is left, every ten seconds of the
  // last minute, and every second of the last ten.
  bool beep = false;
  if (m >= 1 && s == 0) beep = true;
  if (m == 0 && s % 10 == 0) beep = true;
  if (m == 0 && s < 10 && s != session.kept.lastTraceBeepSecond) {
    session.kept.lastTraceBeepSecond = s;
    beep = true;
  }
  if (beep) playEffect(sound, kSoundTrace);
}

void UGameLevelManager::growGlobalTrace(LevelSession& session, double frameMs) {
  int32_t logging = 0;
  for (int32_t i = 0; i < hostCount; ++i) {
    if (hosts[i].traceLog == 1) ++logging;
  }
  session.level.trace.globalTrace += static_cast<float>(logging * frameMs / 1000.0);
}

void UGameLevelManager::globalTraceStep(LevelSession& session) {
  // The growth follows the game clock rather than the frame's duration: a
  // pause stands it still, and the first frame after the pause (which the
  // clock's fall-back makes as long as the pause, negatively) adds only the
  // time played since the last frame before it.
  if (session.level.tick.paused) return;
  const int32_t now = getTimeMs();
  const int32_t played = now - session.level.trace.growthClockMs;
  if (session.level.trace.growthClockSet && played > 0) growGlobalTrace(session, static_cast<double>(played));
  session.level.trace.growthClockMs = now;
  session.level.trace.growthClockSet = 1;
}

namespace {

int32_t linkPosition(LevelSession& session, int32_t host) {
  for (int32_t i = 0; i < session.kept.bounceCount; ++i) {
    if (session.kept.bounceLink[i] == host) return i;
  }
  return -1;
}

}  // namespace

void UGameLevelManager::mapInteraction(LevelSession& session, int32_t x, int32_t y, int leftClick, int rightClick) {
  if (session.level.console.connected == 1) leftClick = rightClick = 0;

  int32_t pointed = -1;
  for (int32_t i = 0; i < hostCount; ++i) {
    const gvTargetHost& h = hosts[i];
    if (!(h.listed || h.isHacked())) continue;
    if (std::abs(x - h.mapX) < 5 && std::abs(y - h.mapY) < 5) pointed = i;
  }
  if (pointed < 0) return;

  if (pointed != session.level.trace.lastScannedHost) {
    executeSystemCommand(session, CMD_SCAN, hosts[pointed].name);
    session.level.trace.lastScannedHost = pointed;
  }
  if (leftClick && linkPosition(session, pointed) < 0 && session.kept.bounceCount < SessionKept::kBounceCapacity) {
    session.kept.bounceLink[session.kept.bounceCount++] = pointed;
    playEffect(sound, kSoundBounce);
  }
  if (rightClick && session.kept.bounceCount > 0) {
    const int32_t at = linkPosition(session, pointed);
    if (at >= 0) {
      for (int32_t i = at; i + 1 < session.kept.bounceCount; ++i) {
        session.kept.bounceLink[i] = session.kept.bounceLink[i + 1];
      }
      --session.kept.bounceCount;
    }
  }
}
