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
