// The real window: one SDL window, on the whole desktop or a window of a
// whole-number multiple of the picture's size, that shows the game's 800x600
// picture scaled with letterbox bars, and SDL's events turned into the
// window messages the engine's window procedure reads. Alt+Enter switches
// between the two here and reaches the game only as MSG_DISPLAYMODE.
#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/frame_pacer.h"
#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_window_manager.h"
#include "platform/sdl_mouse.h"

namespace {

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // the game picture
  uint32_t buttons = 0;       // MK_* flags of the buttons held
  int windowed = 0;           // 1 while a window, 0 on the full screen
  // No window manager: the full screen is a borderless window of the
  // screen's size, without SDL's full-screen flag (which would wait for a
  // manager's answer each time).
  int plainFullScreen = 0;
  char path[400] = "";  // presentPath's text
  FramePacer pacer;
  // The picture on the screen: a frame that shows the same is not
  // presented again (on a machine without a graphics processor a present
  // costs several milliseconds), unless the window needs it redrawn.
  std::unique_ptr<uint32_t[]> shown;
  int redraw = 1;
  char error[512] = "no error";
};
SdlWindow sdl;

int64_t nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Presents at most once per refresh of the window's display.
void startPacing() {
  SDL_DisplayMode mode{};
  int refreshHz = 0;
  if (SDL_GetWindowDisplayMode(sdl.window, &mode) == 0) refreshHz = mode.refresh_rate;
  SDL_RendererInfo info{};
  const bool vsync = SDL_GetRendererInfo(sdl.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  sdl.pacer.start(refreshPeriodUs(refreshHz), vsync);
}

void setError(const char* what) {
  std::snprintf(sdl.error, sizeof sdl.error, "%s: %s", what, SDL_GetError());
}

bool startVideo() {
  static bool failed = false;  // asked once: the answer does not change
  if (failed) return false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  failed = true;
  // Ctrl+C and kill end the program as they end any other; left to SDL
  // they would only become a quit message, which the game ignores.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#if defined(__GLIBC__)
  // Every large block (a picture) gets a mapping of its own, so that the
  // memory of a picture let go of goes back to the system at once: left to
  // itself the C library raises this limit as blocks are freed, and freed
  // pictures then stay on its heap.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    setError("SDL could not start its video system");
    return false;
  }
  // With no display at all SDL falls back to drivers that show nothing; a
  // game nobody can see is worse than a clear refusal (unless someone
  // asked for such a driver on purpose).
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    std::snprintf(sdl.error, sizeof sdl.error, "no display found; is a graphical session running?");
    return false;
  }
  failed = false;
  return true;
}

// The largest whole number the picture can be multiplied by and still fit
// the screen's usable area (at least 1).
int windowScale(int width, int height) {
  SDL_Rect usable{0, 0, width, height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
  int scale = 1;
  while (width * (scale + 1) <= usable.w && height * (scale + 1) <= usable.h) ++scale;
  return scale;
}

SDL_Rect screenBounds(int width, int height) {
  SDL_Rect screen{0, 0, width, height};
  if (SDL_GetDisplayBounds(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0) screen = SDL_Rect{0, 0, width, height};
  return screen;
}

// Switches the existing window between the full screen and a window.
void setWindowed(int windowed) {
  if (windowed) {
    SDL_SetWindowFullscreen(sdl.window, 0);
    SDL_SetWindowBordered(sdl.window, SDL_TRUE);
    SDL_SetWindowResizable(sdl.window, SDL_TRUE);
    const int scale = windowScale(sdl.width, sdl.height);
    SDL_SetWindowSize(sdl.window, sdl.width * scale, sdl.height * scale);
    SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    // Placed over the whole screen first: without a window manager a
    // full-screen window keeps the place and the size it had.
    const SDL_Rect screen = screenBounds(sdl.width, sdl.height);
    SDL_SetWindowBordered(sdl.window, SDL_FALSE);
    SDL_SetWindowPosition(sdl.window, screen.x, screen.y);
    SDL_SetWindowSize(sdl.window, screen.w, screen.h);
    if (!sdl.plainFullScreen) SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  sdl.windowed = windowed;
  sdl.redraw = 1;
}

bool isAltEnter(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

// A system key (F10, or a key with Alt held): the window's shortcuts act
// here, and the key never reaches the game's queue. Alt+Enter switches
// between the full screen and a window and tells the game the new mode;
// Alt+F4 closes the window where no window manager took it first; true
// when there is such a message for it.
bool systemKey(const SDL_KeyboardEvent& key, platform::Message* out) {
  if (key.repeat != 0) return false;
  if (key.keysym.sym == SDLK_F4 && (key.keysym.mod & KMOD_ALT) != 0) {
    *out = {platform::MSG_CLOSE, 0, 0};
    return true;
  }
  if (!isAltEnter(key)) return false;
  setWindowed(sdl.windowed ? 0 : 1);
  *out = {platform::MSG_DISPLAYMODE, static_cast<uint64_t>(sdl.windowed), 0};
  return true;
}

// Turns one SDL event into a message; false for events the game ignores.
bool translate(const SDL_Event& e, platform::Message* out) {
  switch (e.type) {
    case SDL_KEYDOWN: {  // auto-repeated presses included
      if (sdlkeys::isSystemKey(e.key.keysym)) return systemKey(e.key, out);
      const int vk = sdlkeys::virtualKeyOf(e.key.keysym);
      if (vk == 0) return false;
      *out = {platform::MSG_KEYDOWN, static_cast<uint64_t>(vk), 0};
      return true;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The renderer's logical size already maps window pixels to the
      // picture; the window surface path maps them itself.
      SDL_Event mapped = e;
      sdlpresent::mapMouse(sdl.window, sdl.width, sdl.height, &mapped);
      return sdlmouse::translate(mapped, sdl.width, sdl.height, &sdl.buttons, out);
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        sdl.redraw = 1;  // the window's content is lost or moved: the next frame is presented
        return false;
      }
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        *out = {platform::MSG_CLOSE, 0, 0};
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // The game refuses to be minimised: tell the window procedure and
        // bring the window back.
        SDL_RestoreWindow(sdl.window);
        *out = {platform::MSG_SYSCOMMAND, platform::SC_MINIMIZE_CMD, 0};
        return true;
      }
      return false;
    case SDL_QUIT:
      *out = {platform::MSG_QUIT, 0, 0};
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace platform {

int readDisplayMode(int* width, int* height, int* refreshHz) {
  if (!startVideo()) return 0;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    setError("SDL could not read the desktop display mode");
    return 0;
  }
  if (width != nullptr) *width = mode.w;
  if (height != nullptr) *height = mode.h;
  if (refreshHz != nullptr) *refreshHz = mode.refresh_rate;
  return 1;
}

int createWindow(const char* title, int width, int height, int windowed, int fill) {
  if (sdl.window != nullptr) return 1;
  if (width <= 0 || height <= 0) {
    std::snprintf(sdl.error, sizeof sdl.error, "bad window size %dx%d", width, height);
    return 0;
  }
  if (!startVideo()) return 0;

  // A full-screen game that loses the focus stays as it is.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Sharp pixels at every size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

  // Asked once, whichever way the window starts: Alt+Enter goes to the
  // full screen the same way.
  const sdlwm::Manager manager = sdlwm::windowManager();
  sdl.plainFullScreen = manager == sdlwm::Manager::None ? 1 : 0;
  const char* fullScreenWay = manager == sdlwm::Manager::None
                                  ? "a borderless window of the screen's size (no window manager)"
                              : manager == sdlwm::Manager::Running ? "SDL's desktop full screen (a window manager runs)"
                                                                   : "SDL's desktop full screen";
  if (windowed) {
    const int scale = windowScale(width, height);
    sdl.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                  height * scale, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  } else {
    // At the top-left corner of the screen and as large as the screen:
    // without a window manager a full-screen window keeps the place and the
    // size it was created with, while SDL draws for the whole screen.
    const SDL_Rect screen = screenBounds(width, height);
    sdl.window = SDL_CreateWindow(title, screen.x, screen.y, screen.w, screen.h,
                                  (sdl.plainFullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) | SDL_WINDOW_SHOWN |
                                      SDL_WINDOW_BORDERLESS);
  }
  if (sdl.window == nullptr) {
    setError("SDL could not create the window");
    return 0;
  }
  // Presenting waits for the display's refresh where the renderer can
  // (and the pacer sleeps where it cannot): the game times everything from
  // its clock, so more frames than the screen shows would only burn a
  // processor core.
  sdlpresent::setFill(fill);
  const int surface = sdlpresent::choose(sdl.window, &sdl.renderer);
  std::snprintf(sdl.path, sizeof sdl.path, "%s; the full screen is %s", sdlpresent::description(), fullScreenWay);
  if (surface) {
    sdl.width = width;
    sdl.height = height;
    sdl.windowed = windowed != 0 ? 1 : 0;
    startPacing();  // no renderer: no vsync, the pacer sleeps
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StopTextInput();
    return 1;
  }
  if (sdl.renderer == nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (sdl.renderer == nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
  if (sdl.renderer == nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (sdl.renderer == nullptr) {
    setError("SDL could not create a renderer");
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    return 0;
  }
  // The picture keeps its 4:3 shape; SDL adds the bars and maps mouse
  // positions back to picture pixels.
  SDL_RenderSetLogicalSize(sdl.renderer, width, height);
  // By a whole number unless the player asked to fill the screen: at 1.28
  // (800x600 on 1024x768) every fourth pixel row and column of the picture
  // would be doubled, and text strokes come out unevenly thick.
  SDL_RenderSetIntegerScale(sdl.renderer, fill ? SDL_FALSE : SDL_TRUE);
  sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width,
                                  height);
  if (sdl.texture == nullptr) {
    setError("SDL could not create the picture texture");
    SDL_DestroyRenderer(sdl.renderer);
    SDL_DestroyWindow(sdl.window);
    sdl.renderer = nullptr;
    sdl.window = nullptr;
    return 0;
  }
  sdl.width = width;
  sdl.height = height;
  sdl.windowed = windowed != 0 ? 1 : 0;
  startPacing();

  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StopTextInput();          // key presses only: no input-method popups
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  SDL_RenderPresent(sdl.renderer);
  return 1;
}

int peekMessage(Message* out) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return 0;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (translate(e, out)) return 1;
  }
  return 0;
}

int presentFrame(const uint32_t* pixels, int width, int height) {
  if (sdl.texture == nullptr && !sdlpresent::active()) {
    std::snprintf(sdl.error, sizeof sdl.error, "no window to present to");
    return 0;
  }
  if (pixels == nullptr || width != sdl.width || height != sdl.height) {
    std::snprintf(sdl.error, sizeof sdl.error, "picture of %dx%d does not fit the %dx%d window", width,
                  height, sdl.width, sdl.height);
    return 0;
  }
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t);
  if (!sdl.shown) {
    sdl.shown.reset(new uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]);
    sdl.redraw = 1;
  }
  const bool present = sdl.redraw != 0 || std::memcmp(sdl.shown.get(), pixels, bytes) != 0;
  // The time the present itself takes (without the pacer's wait), for the
  // frame-gap figures.
  int64_t presentUs = 0;
  if (present && !sdlpresent::active()) {
    const int64_t start = nowUs();
    if (SDL_UpdateTexture(sdl.texture, nullptr, pixels, width * static_cast<int>(sizeof(uint32_t))) != 0) {
      setError("SDL could not update the picture texture");
      return 0;
    }
    SDL_RenderClear(sdl.renderer);  // black bars
    if (SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr) != 0) {
      setError("SDL could not draw the picture");
      return 0;
    }
    presentUs += nowUs() - start;
  }
  if (const int64_t wait = sdl.pacer.waitBefore(nowUs(), present); wait > 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
  }
  const int64_t start = nowUs();
  if (present && sdlpresent::active()) {
    if (!sdlpresent::present(sdl.window, pixels, sdl.shown.get(), width, height, sdl.redraw, sdl.error,
                             sizeof sdl.error)) {
      return 0;
    }
  } else if (present) {
    SDL_RenderPresent(sdl.renderer);
  }
  if (present) {
    presentUs += nowUs() - start;
    std::memcpy(sdl.shown.get(), pixels, bytes);
    sdl.redraw = 0;
  }
  sdl.pacer.frameDone(nowUs(), present);
  sdlpresent::noteFrame(present ? presentUs : -1);
  return 1;
}

const char* errorText() { return sdl.error; }

void showErrorMessage(const char* title, const char* text) {
  // SDL shows this box before (and without) SDL_Init and any window.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) != 0) {
    std::fprintf(stderr, "%s: no message box (%s)\n", title, SDL_GetError());
  }
}

void announceLine(const char*, int) {}

void setLeaveWarning(int) {}  // a desktop screen reader has no hold on the picture

const char* presentPath() { return sdl.window != nullptr ? sdl.path : ""; }

int isWindowed() { return sdl.windowed; }

}  // namespace platform
