// The game in a web page: an SDL2 window on the page's canvas. The page
// scales the canvas to the browser window (nearest-neighbour, letterboxed)
// and SDL maps pointer positions back to picture pixels. The browser calls
// the game once an animation frame (main_web.cpp); what a frame presents
// shows when it hands control back.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_mouse.h"
#include "platform/web/web.h"

namespace {

struct WebWindow {
  SDL_Window* window = nullptr;
  int width = 0, height = 0;  // the game picture
  uint32_t buttons = 0;       // MK_* flags of the buttons held
  std::vector<uint32_t> shown;  // the picture on the canvas (empty: none yet)
  bool hiddenPending = false;   // the page was hidden: MSG_HIDDEN is due
  int leaveWarning = 0;         // as last told to the page
  char error[512] = "no error";
};
WebWindow win;

void setError(const char* what) {
  std::snprintf(win.error, sizeof win.error, "%s: %s", what, SDL_GetError());
}

bool startVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    setError("SDL could not start its video system");
    return false;
  }
  return true;
}

// One SDL event as a window message; false for events the game ignores.
// A page has no close box, no minimise and no quit: leaving it ends the game.
bool translate(const SDL_Event& e, platform::Message* out) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      const int vk = sdlkeys::virtualKeyOf(e.key.keysym);
      if (vk == 0) return false;
      *out = {platform::MSG_KEYDOWN, static_cast<uint64_t>(vk), 0};
      return true;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL maps the scaled canvas's positions back to picture pixels.
      return sdlmouse::translate(e, win.width, win.height, &win.buttons, out);
    default:
      return false;
  }
}

bool sameAsShown(const uint32_t* pixels) {
  const size_t count = static_cast<size_t>(win.width) * static_cast<size_t>(win.height);
  return win.shown.size() == count && std::memcmp(win.shown.data(), pixels, count * sizeof(uint32_t)) == 0;
}

// Copies the picture to the canvas and keeps it as the one shown.
bool drawPicture(const uint32_t* pixels) {
  win.shown.clear();
  SDL_Surface* surface = SDL_GetWindowSurface(win.window);
  if (surface == nullptr ||
      SDL_ConvertPixels(win.width, win.height, SDL_PIXELFORMAT_RGB888, pixels,
                        win.width * static_cast<int>(sizeof(uint32_t)), surface->format->format, surface->pixels,
                        surface->pitch) != 0 ||
      SDL_UpdateWindowSurface(win.window) != 0) {
    setError("SDL could not show the picture");
    return false;
  }
  win.shown.assign(pixels, pixels + static_cast<size_t>(win.width) * static_cast<size_t>(win.height));
  return true;
}

}  // namespace

namespace web {

void pageHidden() { win.hiddenPending = true; }

}  // namespace web

namespace platform {

int readDisplayMode(int* width, int* height, int* refreshHz) {
  if (!startVideo()) return 0;
  // The page's canvas stands for the screen; browsers draw at 60 Hz.
  if (width != nullptr) *width = 800;
  if (height != nullptr) *height = 600;
  if (refreshHz != nullptr) *refreshHz = 60;
  return 1;
}

// The page's canvas is the window: the page sizes it, so window and full
// screen are the same here.
int createWindow(const char* title, int width, int height, int /*windowed*/, int /*fill*/) {
  if (win.window != nullptr) return 1;
  if (width <= 0 || height <= 0) {
    std::snprintf(win.error, sizeof win.error, "bad window size %dx%d", width, height);
    return 0;
  }
  if (!startVideo()) return 0;
  win.window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_SHOWN);
  if (win.window == nullptr) {
    setError("SDL could not create the window");
    return 0;
  }
  if (SDL_GetWindowSurface(win.window) == nullptr) {
    setError("SDL could not make the window's picture");
    SDL_DestroyWindow(win.window);
    win.window = nullptr;
    return 0;
  }
  win.width = width;
  win.height = height;
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StopTextInput();
  EM_ASM({ if (Module.onGameWindow) Module.onGameWindow(); });
  return 1;
}

int peekMessage(Message* out) {
  if (win.hiddenPending && out != nullptr) {
    win.hiddenPending = false;
    *out = {MSG_HIDDEN, 0, 0};
    return 1;
  }
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return 0;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (translate(e, out)) return 1;
  }
  return 0;
}

int presentFrame(const uint32_t* pixels, int width, int height) {
  if (win.window == nullptr) {
    std::snprintf(win.error, sizeof win.error, "no window to present to");
    return 0;
  }
  if (pixels == nullptr || width != win.width || height != win.height) {
    std::snprintf(win.error, sizeof win.error, "picture of %dx%d does not fit the %dx%d window", width,
                  height, win.width, win.height);
    return 0;
  }
  // The canvas keeps its picture: one that did not change is not copied to
  // it again (the copy and the page's drawing of it are most of a frame's
  // cost in the browser, and most frames of the game change nothing).
  if (!sameAsShown(pixels) && !drawPicture(pixels)) return 0;
  // The page counts frames for its figures (and knows the game is drawing).
  EM_ASM({
    var k = Module.korvane;
    if (k && k.frames++ === 0) k.firstFrameAt = performance.now();
  });
  web::flushPendingSaves();
  return 1;
}

const char* presentPath() { return ""; }

const char* errorText() { return win.error; }

void showErrorMessage(const char* title, const char* text) {
  std::fprintf(stderr, "%s: %s\n", title, text);  // the browser's console
}

void setLeaveWarning(int warn) {
  warn = warn != 0 ? 1 : 0;
  if (warn == win.leaveWarning) return;
  win.leaveWarning = warn;
  EM_ASM({ if (Module.onLeaveWarning) Module.onLeaveWarning($0 !== 0); }, warn);
}

namespace {
// The page's live region takes text; the game's is Windows-1252, read here
// byte by byte (the printable range is the same as Latin-1's).
EM_JS(void, announceOnPage, (const char* text, int length), {
  if (!Module.onAnnounce) return;
  var s = "";
  for (var i = 0; i < length; i++) s += String.fromCharCode(HEAPU8[text + i]);
  Module.onAnnounce(s);
});
}  // namespace

void announceLine(const char* text, int length) {
  if (text != nullptr && length > 0) announceOnPage(text, length);
}

int isWindowed() { return 0; }

}  // namespace platform
