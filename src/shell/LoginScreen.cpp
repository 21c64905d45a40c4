// The login screen: a new player types a name of up to nine letters and
// digits, one frame at a time, until Enter is pressed with a name.
#include <cstring>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "graphics/RenderDevice.h"
#include "shell/MainMenu.h"
#include "engine/Settings.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"

namespace {
constexpr size_t kMaxNameLength = 9;

struct LoginState {
  gvWindow* window = nullptr;  // its picture, while the screen is up
  char name[16] = {};
};
LoginState gLogin;
}  // namespace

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

void openLoginScreen(UEngine& engine) {
  closeLoginScreen();
  gLogin.window = new gvWindow(engine.device);
  gLogin.window->create(0, 0, 800, 600, kPictureLogin);
}

int stepLoginScreen(UEngine& engine) {
  RenderDevice& device = *engine.device;
  if (gLogin.window != nullptr) gLogin.window->draw();
  // Every key typed since the last frame, up to the Enter that takes the
  // name (what follows it is left for the intro, which drops it).
  int done = 0;
  for (int32_t key = popKey(); key != 0 && !done; key = done ? 0 : popKey()) done = applyLoginKey(gLogin.name, key);
  char shown[20];
  copyText(shown, gLogin.name);
  if (getTimeSeconds() % 2 == 0) appendText(shown, "|");
  device.drawText(320, 296, shown);
  device.endFrame();
  if (!done) return 0;
  copyText(gSettings.playerName, gLogin.name);
  closeLoginScreen();
  return 1;
}

void closeLoginScreen() {
  delete gLogin.window;  // frees its bitmap slot
  gLogin = LoginState{};
}
