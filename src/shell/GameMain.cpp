#include "shell/GameMain.h"

#include <cstdio>

#include "engine/AssetNames.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "platform/platform.h"
#include "shell/ContractOffer.h"
#include "shell/UEngine.h"
#include "sound/gvSound.h"

namespace {
constexpr int kShowNormal = 1;

int engineFrame(double elapsedMs, void*) { return gEngine.Frame(elapsedMs); }

MainLoop gLoop;  // the main loop's clock, from korvaneStart on
}  // namespace

int korvaneMain(int windowed, int fill) {
  if (!korvaneStart(windowed, fill)) return 0;
  // The desktop's main loop: the same pass the browser calls once an
  // animation frame.
  while (korvaneFrame() == 0) {
  }
  korvaneShutdown();
  return 1;
}

int korvaneStart(int windowed, int fill) {
  loadPlaylist(kMusicPlaylist);
  emptyKeyQueue();
  gEngineLog.write("\nStarting Korvane");
  const bool asked = windowed != kWindowAsLeft || fill != kWindowAsLeft;
  if (windowed == kWindowAsLeft) windowed = readWindowSetting();
  if (fill == kWindowAsLeft) fill = readFillSetting();
  if (!createGameWindow(kShowNormal, windowed, fill)) {
    gEngineLog.write("\n[Error]Failed to initialize window");
    std::fprintf(stderr, "Korvane: the game window could not be created (%s).\n", platform::errorText());
    return 0;
  }
  // The game starts as it was left: a choice from the command line is
  // the one to keep, as a switch with Alt+Enter is.
  if (asked && !writeWindowSettings(platform::isWindowed(), fill)) {
    gEngineLog.write("\nentryWindows :: failed to write the window setting");
  }
  gEngine.Init();
  gLoop = MainLoop{};
  return 1;
}

int korvaneFrame() { return mainLoopPass(gLoop, engineFrame, nullptr); }

void korvaneShutdown() {
  abandonContractBoard();  // a board in the making is not left half made
  if (!gEngine.soundSettingsSaved) gEngine.saveSoundSettings();  // not yet written on EXIT
  gEngineLog.write("\nKorvane - Ruzevi! - Succesfull shutdown.");
}

int enterGameFolder(int (*enter)(char*, int, char*, int)) {
  char why[1024] = "";
  if (enter(nullptr, 0, why, sizeof why) >= 0) return 1;
  char text[1100];
  std::snprintf(text, sizeof text, "Korvane cannot start: %s.", why);
  std::fprintf(stderr, "Korvane: %s.\n", why);
  platform::showErrorMessage("Korvane", text);
  return 0;
}
