#include "engine/entryWindows.h"

#include <cerrno>
#include <cstdio>

#include "engine/AtomicWrite.h"
#include "engine/DataFile.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "engine/Settings.h"
#include "platform/platform.h"

namespace {
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
}  // namespace

int mainLoopPass(MainLoop& loop, FrameFunction frame, void* user) {
  const int32_t now = getTimeMs();
  const int32_t elapsed = now - loop.previousMs;
  loop.previousMs = now;
  pumpMessages();
  if (frame(static_cast<double>(elapsed), user) != 0 || windowCloseRequested()) return 1;
  // A hidden window pauses the level that runs in the frame after it;
  // one that no level took (the menu, a result screen) is dropped, so
  // it never pauses a level started later.
  gInput.pauseRequested = 0;
  return 0;
}

void runMainLoop(FrameFunction frame, void* user) {
  MainLoop loop;
  while (mainLoopPass(loop, frame, user) == 0) {
  }
}

int createGameWindow(int /*showCommand*/, int windowed, int fill) {
  // The game keeps the desktop's display mode: the window covers the whole
  // screen and the platform scales the 800x600 picture into it, so there is
  // no mode to change back and no window class to register.
  if (!platform::readDisplayMode(nullptr, nullptr, nullptr)) {
    gEngineLog.write("\n[kvne2] - initDevice() - failed to enumerate current settings.");
  }
  // The platform hides the system cursor with the window: the game draws its own pointer.
  if (!platform::createWindow("Korvane", kWindowWidth, kWindowHeight, windowed, fill)) {
    gEngineLog.write("\n[Error]Failed to create window");
    return 0;
  }
  const char* path = platform::presentPath();
  if (path[0] != '\0') gEngineLog.print("\nentryWindows :: the picture is shown through %s", path);
  return 1;
}

int64_t windowProcedure(uint32_t message, uint64_t wParam, int64_t lParam) {
  switch (message) {
    case platform::MSG_KEYDOWN:
      pushKey(static_cast<int32_t>(wParam));  // one entry per press, auto-repeat included
      return 0;

    case platform::MSG_DISPLAYMODE:
      // The player switched between window and full screen (Alt+Enter):
      // the next start opens the same way.
      if (!writeWindowSetting(wParam != 0 ? 1 : 0)) {
        noteWriteProblem(platform::kWindowSettingsFile, errno);  // told on the screen by the shell
        gEngineLog.write("\nentryWindows :: failed to write the window setting");
      }
      return 0;

    case platform::MSG_HIDDEN:
      // The clock stands still while the window is hidden; the level the
      // player comes back to waits paused.
      gInput.pauseRequested = 1;
      return 0;

    case platform::MSG_CLOSE:
      // Closed by the window manager or Alt+F4: the game ends as after EXIT
      // (the main loop stops after this frame), with the settings saved.
      if (!gInput.closeRequested) gEngineLog.write("\nentryWindows :: -CLOSE");
      gInput.closeRequested = 1;
      return 0;

    case platform::MSG_SYSCOMMAND:
      switch (wParam) {
        case platform::SC_MINIMIZE_CMD:
          gEngineLog.write("\nentryWindows :: -MINIMIZE");
          return 1;
        case platform::SC_SIZE_CMD:
        case platform::SC_MOVE_CMD:
        case platform::SC_MAXIMIZE_CMD:
          gEngineLog.write("\nentryWindows :: -MAXIMIZE");
          return 1;
        case platform::SC_MONITORPOWER_CMD:
          return 1;  // the display is not powered down
        default:
          return 0;
      }

    case platform::MSG_MOUSEMOVE:
    case platform::MSG_LBUTTONDOWN:
    case platform::MSG_LBUTTONUP:
    case platform::MSG_RBUTTONDOWN:
    case platform::MSG_RBUTTONUP:
    case platform::MSG_MBUTTONDOWN:
    case platform::MSG_MBUTTONUP:
      gInput.mouse.x = static_cast<int32_t>(lParam & 0xFFFF);
      gInput.mouse.y = static_cast<int32_t>((lParam >> 16) & 0xFFFF);
      // A press latches a click until the game takes it; moving the pointer
      // while the button is held does not undo it.
      if (message == platform::MSG_LBUTTONDOWN) gInput.mouse.leftLatch = 1;
      if (message == platform::MSG_RBUTTONDOWN) gInput.mouse.rightLatch = 1;
      return 0;

    default:
      return 0;
  }
}

namespace {

// The file's two numbers; a missing one reads as 0.
void readWindowFile(int* windowed, int* fill) {
  *windowed = *fill = 0;
  std::FILE* f = openTextFile(platform::kWindowSettingsFile);
  if (f == nullptr) return;
  if (!readInt32(f, windowed)) {
    *windowed = 0;
  } else if (!readInt32(f, fill)) {
    *fill = 0;  // a file written before the setting existed
  }
  std::fclose(f);
}

}  // namespace

int readWindowSetting() {
  int windowed = 0, fill = 0;
  readWindowFile(&windowed, &fill);
  return windowed != 0 ? 1 : 0;
}

int readFillSetting() {
  int windowed = 0, fill = 0;
  readWindowFile(&windowed, &fill);
  return fill != 0 ? 1 : 0;
}

int writeWindowSetting(int windowed) { return writeWindowSettings(windowed, readFillSetting()); }

int writeWindowSettings(int windowed, int fill) {
  char text[256];
  const int length =
      std::snprintf(text, sizeof text,
                    "%d\n%d\n\n; First line 1 : in a window / 0 : full screen (Alt+Enter switches)"
                    "\n; Second line 1 : the picture fills the screen / 0 : whole-number scale, black bars\n",
                    windowed != 0 ? 1 : 0, fill != 0 ? 1 : 0);
  const AtomicWriteResult result = writeFileAtomically(platform::kWindowSettingsFile, text, static_cast<size_t>(length));
  if (!result.ok()) {
    errno = result.error;  // the caller tells the player why
    return 0;
  }
  return 1;
}

void pumpMessages() {
  platform::Message m{};
  while (platform::peekMessage(&m)) {
    if (m.id == platform::MSG_QUIT) continue;  // dropped: the game ends only from its menu
    windowProcedure(m.id, m.wParam, m.lParam);
  }
}
