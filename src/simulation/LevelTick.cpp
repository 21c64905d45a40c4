// One frame of a running level: the per-minute charge, the frame's key
// (overlays, pause, music and sound switches, console scrolling), the info
// window, then the timed work in its fixed order and last the entered
// command line.
#include <cstdint>

#include "commands/ConsoleOutput.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "platform/platform.h"
#include "sound/gvSound.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

constexpr int32_t kChargePerMinute = 10;

void readLevelClock(LevelSession& session) {
  session.level.tick.lastGameSecond = getTimeSeconds();
  session.level.tick.levelSeconds = session.level.tick.lastGameSecond - session.kept.levelStartSeconds;
}

void openOverlay(LevelSession& session, int32_t LevelTickState::*flag) {
  LevelTickState& t = session.level.tick;
  t.helpOpen = 0;
  t.briefingOpen = 0;
  t.goalsOpen = 0;
  t.*flag = 1;
  t.consoleFocus = 0;
}

// Closes the open popup when its own key is pressed; every key is dropped.
void popupKeys(LevelSession& session, int32_t LevelTickState::*flag, int32_t closeKey, int32_t& key) {
  if (key == closeKey) {
    session.level.tick.*flag = 0;
    session.level.tick.consoleFocus = 1;
  }
  key = 0;
}

}  // namespace

int32_t UGameLevelManager::tick(LevelSession& session, double frameMs) {
  LevelTickState& t = session.level.tick;

  // The minute charge: ten dollars for every minute of level time, each minute once: the
  // clock falls back when a pause ends, and a frame may be longer than a
  // second.
  if (!t.paused) {
    while (t.lastChargedMinute < t.levelSeconds / 60) {
      ++t.lastChargedMinute;
      player.balance -= kChargePerMinute;
    }
  }
  // This frame's time and its one key.
  session.kept.frameMs = frameMs;
  // A hidden window pauses the level as the Pause key does, where that key
  // would (no overlay, prompt or picture open); the keys typed stay queued.
  const bool pauseHere = takePauseRequest() && !t.paused && t.consoleFocus && !session.level.console.playWindowOpen;
  int32_t key = pauseHere ? int32_t{VK_PAUSE_KEY} : popKey();

  // Keys that come before the console: the play window, console
  // scrolling, the three popups.
  if (session.level.console.playWindowOpen) {
    if (key == VK_ESCAPE) session.level.console.playWindowOpen = 0;
    key = 0;
  } else if (key == VK_PAGEUP) {
    if (consoleWindow != nullptr) consoleWindow->scrollBack();
    key = 0;
  } else if (key == VK_PAGEDOWN) {
    if (consoleWindow != nullptr) consoleWindow->scrollForward();
    key = 0;
  } else if (key == VK_F1 && t.consoleFocus) {
    openOverlay(session, &LevelTickState::helpOpen);
    key = 0;
  } else if (key == VK_F2 && t.consoleFocus) {
    openOverlay(session, &LevelTickState::briefingOpen);
    key = 0;
  } else if (key == VK_F3 && t.consoleFocus) {
    openOverlay(session, &LevelTickState::goalsOpen);
    key = 0;
  }

  // Next track; loading it does not count as game time.
  const uint32_t loadStart = platform::wallClockMs();
  if (key == VK_F4 && t.consoleFocus) {
    if (gSettings.musicOn) nextTrack(sound);
    key = 0;
  }
  gClock.timeBase += static_cast<int32_t>(platform::wallClockMs() - loadStart);

  // Music and sound switches, the exit prompt, pause.
  if (key == VK_F5) {
    if (!gSettings.musicOn) {
      gSettings.musicOn = 1;
      nextTrack(sound);
    } else {
      if (sound != nullptr) sound->stopChannel(gvSound::kMusicChannel);
      gSettings.musicOn = 0;
    }
    saveSoundSettings();  // kept at once: a browser tab may be closed without EXIT
    key = 0;
  } else if (key == VK_F6) {
    gSettings.sfxOn = !gSettings.sfxOn;
    saveSoundSettings();
    key = 0;
  } else if (key == VK_ESCAPE && t.consoleFocus) {
    t.exitPromptOpen = 1;
    t.consoleFocus = 0;
    key = 0;
  } else if (key == VK_PAUSE_KEY && t.consoleFocus) {
    t.paused = 1;
    t.consoleFocus = 0;
    t.pauseStartMs = platform::wallClockMs();
    if (sound != nullptr) sound->stopChannel(gvSound::kMusicChannel);
    if (gSettings.musicOn) playOnChannel(sound, gvSound::kPauseChannel, kMusicPaused, 1);
    key = 0;
  }

  // Keys of the open popup or exit prompt.
  if (t.helpOpen) {
    popupKeys(session, &LevelTickState::helpOpen, VK_F1, key);
  } else if (t.briefingOpen) {
    popupKeys(session, &LevelTickState::briefingOpen, VK_F2, key);
  } else if (t.goalsOpen) {
    popupKeys(session, &LevelTickState::goalsOpen, VK_F3, key);
  } else if (t.exitPromptOpen) {
    if (key == VK_ESCAPE) {
      t.exitPromptOpen = 0;
      t.consoleFocus = 1;
    } else if (key == VK_ENTER) {
      t.exitPromptOpen = 0;
      t.consoleFocus = 1;
      return 1;
    }
    key = 0;
  }

  // The info window.
  if (infoWindow != nullptr) {
    gvWindow* w = infoWindow;
    w->clear();
    out(w, "%s@localhost", gSettings.playerName);
    out(w, "\n");
    out(w, "\n-[networking]");
    out(w, "\n connected @%2.1f mbps - ", player.modemVersion * 0.5);
    readLevelClock(session);
    out(w, t.levelSeconds % 60 < 10 ? "%d:0%d" : "%d:%d", t.levelSeconds / 60, t.levelSeconds % 60);
    out(w, "\n Firewall - nix.%d.0.stable", player.firewallVersion);
    out(w, "\n");
    out(w, "\n-[statistics]");
    out(w, "\n hIQ             : %d pts", player.hIQ);
    out(w, "\n Targets hacked  : %d", player.targetsHacked);
    out(w, "\n Account balance : %d $", player.balance);
    out(w, "\n\n");
    out(w, "-[software]");
    out(w, "\n PasswordCracker : v%d.0", player.passwordCrackerVersion);
    out(w, "\n KeyCracker      : v%d.0", player.keyCrackerVersion);
  } else {
    readLevelClock(session);
  }

  // The pause: while it lasts nothing below runs; the pause is taken out of the game
  // clock when it ends.
  if (t.paused) {
    if (key == VK_PAUSE_KEY) {
      t.paused = 0;
      t.consoleFocus = 1;
      gClock.timeBase += static_cast<int32_t>(platform::wallClockMs() - t.pauseStartMs);
      // The clock read above still counted the pause; the next frame's
      // minute charge must see the level time the pause left.
      readLevelClock(session);
      if (sound != nullptr) {
        sound->stopChannel(gvSound::kPauseChannel);
        if (gSettings.musicOn) sound->resumeChannel(gvSound::kMusicChannel);
      }
    }
    return 0;
  }

  // The typing click and the command line.
  if (key != 0 && gSettings.sfxOn) playOnChannel(sound, gvSound::kClickChannel, kSoundClick, 0);
  commandLine.handleKey(key);

  // The wire transfer, download and upload. They hold their output back
  // while the exit prompt is up; their amounts follow from the start time
  // when it closes.
  if (!t.exitPromptOpen) {
    wireTransferStep(session);
    fileTransferStep(session, FileTransfer::Download);
    fileTransferStep(session, FileTransfer::Upload);
  }
  // The trace countdown, then the crack and the decryption.
  traceStep(session);
  crackStep(session);
  decryptStep(session);
  // Private messages: the one on screen, then the deliveries; then the
  // goals overlay.
  messageDisplayStep(session);
  readLevelClock(session);
  messageDeliveryStep(session);
  if (t.goalsOpen) goalsOverlayStep();
  // Last, the command typed this frame: commands start jobs, the steps
  // above advance them from the next frame on.
  dispatchCommandLine(session);
  scanRefreshStep(session);
  return 0;
}
