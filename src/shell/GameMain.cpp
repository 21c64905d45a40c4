#include "shell/GameMain.h"

#include <cstdio>

#include "engine/AssetNames.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "platform/platform.h"
#include "shell/UEngine.h"
#include "sound/gvSound.h"

namespace {
constexpr int kShowNormal = 1;

int engineFrame(double elapsedMs, void*) { return gEngine.Frame(elapsedMs); }
}  // namespace

int korvaneMain(int windowed) {
  loadPlaylist(kMusicPlaylist);
  emptyKeyQueue();
  gEngineLog.write("\nStarting Korvane");
  if (windowed == kWindowAsLeft) windowed = readWindowSetting();
  if (!createGameWindow(kShowNormal, windowed)) {
    gEngineLog.write("\n[Error]Failed to initialize window");
    std::fprintf(stderr, "Korvane: the game window could not be created (%s).\n", platform::errorText());
    return 0;
  }
  gEngine.Init();

  runMainLoop(engineFrame, nullptr);

  if (!gEngine.soundSettingsSaved) gEngine.saveSoundSettings();  // not yet written on EXIT
  gEngineLog.write("\nKorvane - Ruzevi! - Succesfull shutdown.");
  return 1;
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
