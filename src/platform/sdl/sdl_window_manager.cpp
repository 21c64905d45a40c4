#include "platform/sdl/sdl_window_manager.h"

#include <SDL.h>

namespace {

// The few Xlib calls needed, looked up in the library SDL's own X11 driver
// loads, so the program links to no X library and builds where there is
// none (Windows).
struct Display;
using Window = unsigned long;
using Atom = unsigned long;
using ErrorHandler = int (*)(Display*, void*);
using OpenDisplay = Display* (*)(const char*);
using CloseDisplay = int (*)(Display*);
using DefaultRootWindow = Window (*)(Display*);
using InternAtom = Atom (*)(Display*, const char*, int);
using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*,
                                  unsigned long*, unsigned char**);
using Free = int (*)(void*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display*, int);

constexpr Atom kWindowType = 33;  // XA_WINDOW
constexpr int kSuccess = 0;

// A stale check window is no fault of ours: its errors are dropped.
int ignoreError(Display*, void*) { return 0; }

struct Xlib {
  void* library = nullptr;
  OpenDisplay openDisplay = nullptr;
  CloseDisplay closeDisplay = nullptr;
  DefaultRootWindow defaultRootWindow = nullptr;
  InternAtom internAtom = nullptr;
  GetWindowProperty getWindowProperty = nullptr;
  Free free = nullptr;
  SetErrorHandler setErrorHandler = nullptr;
  Sync sync = nullptr;

  bool load() {
    library = SDL_LoadObject("libX11.so.6");
    if (library == nullptr) return false;
    openDisplay = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(library, "XOpenDisplay"));
    closeDisplay = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(library, "XCloseDisplay"));
    defaultRootWindow = reinterpret_cast<DefaultRootWindow>(SDL_LoadFunction(library, "XDefaultRootWindow"));
    internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(library, "XInternAtom"));
    getWindowProperty = reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(library, "XGetWindowProperty"));
    free = reinterpret_cast<Free>(SDL_LoadFunction(library, "XFree"));
    setErrorHandler = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(library, "XSetErrorHandler"));
    sync = reinterpret_cast<Sync>(SDL_LoadFunction(library, "XSync"));
    return openDisplay && closeDisplay && defaultRootWindow && internAtom && getWindowProperty && free &&
           setErrorHandler && sync;
  }
  ~Xlib() {
    if (library != nullptr) SDL_UnloadObject(library);
  }

  // The window a window's _NET_SUPPORTING_WM_CHECK names, 0 for none.
  Window checkWindow(Display* display, Window of, Atom check) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (getWindowProperty(display, of, check, 0, 1, 0, kWindowType, &type, &format, &count, &after, &data) ==
            kSuccess &&
        type == kWindowType && format == 32 && count == 1 && data != nullptr) {
      found = *reinterpret_cast<const unsigned long*>(data);  // 32-bit items come as longs
    }
    if (data != nullptr) free(data);
    return found;
  }
};

}  // namespace

namespace sdlwm {

Manager windowManager() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return Manager::Unknown;
  Xlib x;
  if (!x.load()) return Manager::Unknown;
  Display* display = x.openDisplay(nullptr);
  if (display == nullptr) return Manager::Unknown;
  const ErrorHandler before = x.setErrorHandler(ignoreError);
  // A manager sets the property on the root window and on the window it
  // names, pointing at itself; one that ended leaves the first behind.
  Manager answer = Manager::None;
  const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", 1);
  if (check != 0) {
    const Window named = x.checkWindow(display, x.defaultRootWindow(display), check);
    if (named != 0 && x.checkWindow(display, named, check) == named) answer = Manager::Running;
  }
  x.sync(display, 0);
  x.setErrorHandler(before);
  x.closeDisplay(display);
  return answer;
}

}  // namespace sdlwm
