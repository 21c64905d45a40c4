// The login screen: a new player types a name of up to nine letters and
// digits. It runs its own frame loop (pumping the window messages itself)
// until Enter is pressed with a name.
#include <cstring>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/entryWindows.h"
#include "graphics/RenderDevice.h"
#include "shell/MainMenu.h"
#include "engine/Settings.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"

namespace {
constexpr size_t kMaxNameLength = 9;
}

int applyLoginKey(char (&name)[16], int32_t key) {
  size_t length = std::strlen(name);
  if (key == VK_ENTER) return length > 0 ? 1 : 0;
  if (key == VK_BACKSPACE) {
    if (length > 0) name[length - 1] = '\0';
    return 0;
  }
  char add = 0;
  if (key >= 'A' && key <= 'Z') add = static_cast<char>(key - 'A' + 'a');
  if (key >= '0' && key <= '9') add = static_cast<char>(key);
  if (add != 0 && length < kMaxNameLength) {
    name[length] = add;
    name[length + 1] = '\0';
  }
  return 0;
}

int loginScreen(UEngine& engine) {
  RenderDevice& device = *engine.device;
  gvWindow* window = new gvWindow(&device);
  window->create(0, 0, 800, 600, kPictureLogin);

  char name[16] = {};
  int done = 0;
  while (!done && !windowCloseRequested()) {
    pumpMessages();
    window->draw();
    done = applyLoginKey(name, popKey());
    char shown[20];
    copyText(shown, name);
    if (getTimeSeconds() % 2 == 0) appendText(shown, "|");
    device.drawText(320, 296, shown);
    device.endFrame();
  }
  delete window;  // frees its bitmap slot
  if (!done) return 0;  // the window was closed: no player is made
  copyText(gSettings.playerName, name);
  return 1;
}
