#include "world/UGameLevelManager.h"

#include <cstring>

#include "console/gvWindow.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"

UGameLevelManager::UGameLevelManager(RenderDevice* renderDevice, gvSound* soundPlayer)
    : sound(soundPlayer), device(renderDevice) {}

UGameLevelManager::~UGameLevelManager() {
  commandLine.commandWords.clear();
  commandLine.hostWords.clear();
  commandLine.fileWords.clear();
  commandLine.setEchoWindow(nullptr);
  releaseWindows();
  delete[] hosts;
  hosts = nullptr;
  hostCount = 0;
  hostRecords = 0;
}

void UGameLevelManager::releaseWindows() {
  gvWindow** const windows[] = {
      &backgroundWindow, &scanWindow,       &transferWindow,  &targetMapWindow, &iconWindow,
      &crackerWindow,    &traceWindow,      &consoleWindow,   &infoWindow,      &introTextWindow,
      &introBackgroundWindow, &quickHelpWindow, &levelIntroWindow, &goalsWindow, &exitWindow,
      &pausedWindow,     &messageCounterWindow, &messageWindow, &playWindow,
  };
  for (gvWindow** window : windows) {
    // Deleting a null pointer does nothing, and each pointer is nulled afterwards, so this can run
    // before a first load and again later.
    delete *window;  // frees the window's bitmap slot
    *window = nullptr;
  }
}


int32_t UGameLevelManager::FindHost(const char* name, int32_t& hint) {
  // The hint only ever holds an answer of FindHost, the first host of that
  // name, and host names do not change within a level.
  if (name != nullptr && hint >= 0 && hint < hostCount && std::strcmp(hosts[hint].name, name) == 0) return hint;
  // A miss stores -1, which fails the test above, so the next call searches and logs again.
  hint = FindHost(name);
  return hint;
}

int32_t UGameLevelManager::FindHost(const char* name) {
  if (name != nullptr) {
    for (int32_t i = 0; i < hostCount; ++i)
      if (std::strcmp(hosts[i].name, name) == 0) return i;
  }
  gLevelLog.print("\nUGameLevelManager::FindHost() - hostname error : %s", name != nullptr ? name : "");
  return -1;
}

// A skin colours the icon as it colours the console text; the pictures are
// drawn in one colour, so their shades carry over.
void UGameLevelManager::colourActivityIcon() {
  if (gSettings.iconColour < 0 || iconWindow == nullptr || device == nullptr || iconWindow->pictureSlot < 0) return;
  device->tintBitmap(iconWindow->pictureSlot, static_cast<uint32_t>(gSettings.iconColour));
}
