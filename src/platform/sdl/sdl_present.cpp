/*
 * Decides how the window gets its picture and, on the surface path, draws it there. The choice is
 * kept in one shared state, which the later calls read: presenting, mouse mapping and the log
 * text. The choice therefore has to come first, and the fill setting has to be in place before the
 * first picture. Presenting works out where the picture lies in the surface, draws the whole of it
 * or the changed rectangles, and hands SDL those same rectangles. Mouse mapping reverses the same
 * placement, and the frame figures are kept apart in statics of their own.
 */
#include "platform/sdl/sdl_present.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/surface_present.h"

namespace {

struct PresentState {
  int surface = 0;
  int fill = 0;
  char why[256] = "not chosen yet";
  // For a surface whose format is not 0x00RRGGBB: the picture is scaled
  // here first and converted rectangle by rectangle.
  std::unique_ptr<uint32_t[]> scratch;
  // Size of the scratch picture in surface pixels; a mismatch with the surface means a new
  // allocation.
  int scratchW = 0, scratchH = 0;
};
PresentState state;

// Mesa's and others' rasterisers that draw OpenGL on the processor.
bool softwareRasteriser(const char* name) {
  // Matched as substrings, since a renderer string carries more text around the name. The empty
  // string of a renderer without OpenGL matches none of them.
  static const char* const kSoftware[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR", "lavapipe"};
  for (const char* s : kSoftware) {
    if (std::strstr(name, s) != nullptr) return true;
  }
  return false;
}

// Looks only at whether a node exists and opens nothing, so a true answer is just a hint: choose
// still inspects the renderer it then gets.
bool graphicsDeviceNodes() {
  struct stat info {};
  for (const char* node : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0"}) {
    if (::stat(node, &info) == 0) return true;
  }
  return false;
}

// The OpenGL renderer string of the renderer's context, "" when it has
// none.
const char* openGlRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "";
  // Six characters are compared, so opengl, opengles and opengles2 all pass; other drivers have no
  // OpenGL context to ask.
  if (std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time through SDL, so the program need not link against OpenGL itself.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return "";
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Records the choice and its reason, and returns the 1 that choose passes on. The hint has to be
// set before present first asks SDL for the window surface.
int useSurface(const char* why) {
  // The window surface without OpenGL behind it: SDL would otherwise put
  // it on a renderer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  state.surface = 1;
  std::snprintf(state.why, sizeof state.why, "the window surface, changed parts only: %s", why);
  return 1;
}

}  // namespace

namespace sdlpresent {

int choose(SDL_Window* window, SDL_Renderer** renderer) {
  *renderer = nullptr;
  state.surface = 0;
  const char* forced = SDL_getenv("KORVANE_PRESENT");
  if (forced != nullptr && std::strcmp(forced, "surface") == 0) return useSurface("KORVANE_PRESENT=surface");
  const bool rendererAsked = forced != nullptr && std::strcmp(forced, "renderer") == 0;
  // An explicit wish, by KORVANE_PRESENT=renderer or SDL's own driver hint, skips this check and
  // the one after creation. A renderer is then kept even when it draws in software.
  if (!rendererAsked && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
    if (!graphicsDeviceNodes()) return useSurface("no graphics device (/dev/dri), OpenGL would draw on the processor");
  }
  *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Second try without vsync, for drivers that refuse it.
  if (*renderer == nullptr) *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_RendererInfo info{};
  const char* name = *renderer != nullptr && SDL_GetRendererInfo(*renderer, &info) == 0 ? info.name : "none";
  const char* gl = *renderer != nullptr ? openGlRenderer(*renderer) : "";
  if (!rendererAsked && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
    char why[200];
    if (*renderer == nullptr) {
      std::snprintf(why, sizeof why, "no accelerated renderer (%s)", SDL_GetError());
      return useSurface(why);
    }
    if (softwareRasteriser(gl)) {
      // Formatted before the renderer is destroyed, because gl points to text owned by its OpenGL
      // context.
      std::snprintf(why, sizeof why, "OpenGL is %s, a software rasteriser", gl);
      // SDL does not allow a window surface on a window that still has a renderer.
      SDL_DestroyRenderer(*renderer);
      *renderer = nullptr;
      return useSurface(why);
    }
  }
  std::snprintf(state.why, sizeof state.why, "the %s renderer%s%s%s", name, gl[0] != 0 ? " (" : "", gl,
                gl[0] != 0 ? ")" : "");
  return 0;
}

int active() { return state.surface; }

const char* description() { return state.why; }

void setFill(int fill) { state.fill = fill != 0 ? 1 : 0; }

int present(SDL_Window* window, const uint32_t* pixels, const uint32_t* shown, int width, int height, int redraw,
            char* error, int errorCapacity) {
  // Fetched for each present, since a resize makes the earlier surface invalid.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format == nullptr || surface->format->BytesPerPixel != 4) {
    std::snprintf(error, static_cast<size_t>(errorCapacity), "SDL gave no 32-bit window surface: %s", SDL_GetError());
    return 0;
  }
  const surfacepresent::Rect place = surfacepresent::placement(surface->w, surface->h, width, height, state.fill);
  const SDL_PixelFormat* f = surface->format;
  // With these masks the picture's pixels can be written as they are; any other order goes through
  // the scratch picture.
  const bool direct = f->Rmask == 0xFF0000u && f->Gmask == 0x00FF00u && f->Bmask == 0x0000FFu;

  surfacepresent::Target target;
  if (direct) {
    target.pixels = static_cast<uint32_t*>(surface->pixels);
    // SDL counts pitch in bytes, the target in pixels: 4096 bytes are 1024 pixels. The check for 4
    // bytes per pixel above makes the division valid.
    target.pitchPixels = surface->pitch / 4;
    target.opaque = f->Amask;
  } else {
    if (!state.scratch || state.scratchW != surface->w || state.scratchH != surface->h) {
      state.scratch.reset(new uint32_t[static_cast<size_t>(surface->w) * surface->h]);
      state.scratchW = surface->w;
      state.scratchH = surface->h;
      // A new scratch picture holds nothing yet, so drawing only the changed parts would leave the
      // rest undefined.
      redraw = 1;
    }
    target.pixels = state.scratch.get();
    target.pitchPixels = surface->w;
  }
  target.width = surface->w;
  target.height = surface->h;

  constexpr int kMaxRects = 64;
  SDL_Rect updates[kMaxRects];
  int count = 0;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (redraw) {
    surfacepresent::drawWhole(pixels, width, height, place, target);
    updates[count++] = SDL_Rect{0, 0, surface->w, surface->h};
  } else {
    surfacepresent::Rect parts[kMaxRects];
    const int n = surfacepresent::changedRects(shown, pixels, width, height, parts, kMaxRects);
    for (int i = 0; i < n; ++i) {
      const surfacepresent::Rect r = surfacepresent::drawPart(pixels, width, height, parts[i], place, target);
      // A changed part may come out empty once placed in the surface; it is then left out of the
      // update.
      if (r.w > 0 && r.h > 0) updates[count++] = SDL_Rect{r.x, r.y, r.w, r.h};
    }
  }
  if (!direct) {
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = updates[i];
      // The source offset counts pixels, the destination offset bytes: for a rectangle at 10,2 on
      // a surface 1024 wide, 2058 pixels in the scratch picture and two pitches plus 40 bytes in
      // the surface.
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_XRGB8888, state.scratch.get() + r.y * surface->w + r.x,
                        surface->w * 4, f->format,
                        static_cast<uint8_t*>(surface->pixels) + r.y * surface->pitch + r.x * 4, surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // Nothing visible changed, which counts as success.
  if (count == 0) return 1;
  if (SDL_UpdateWindowSurfaceRects(window, updates, count) != 0) {
    std::snprintf(error, static_cast<size_t>(errorCapacity), "SDL could not update the window: %s", SDL_GetError());
    return 0;
  }
  return 1;
}

void noteFrame(int64_t presentUs) {
  static int asked = 0;
  static std::FILE* out = nullptr;
  static int64_t last = 0, longest = 0, secondEnds = 0, presentTotal = 0, presents = 0;
  // The variable is read on the first call only; without a file every later call ends at the null
  // check.
  if (!asked) {
    asked = 1;
    const char* path = SDL_getenv("KORVANE_FRAME_GAPS");
    if (path != nullptr && path[0] != '\0') out = std::fopen(path, "a");
  }
  if (out == nullptr) return;
  const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  if (last != 0 && now - last > longest) longest = now - last;
  last = now;
  if (presentUs >= 0) {
    presentTotal += presentUs;
    ++presents;
  }
  if (now >= secondEnds) {
    // The first call only starts the interval: it writes no line, and its own present is dropped
    // by the reset below.
    if (secondEnds != 0) {
      std::fprintf(out, "%lld %lld %lld %lld\n", static_cast<long long>(now / 1000), static_cast<long long>(longest),
                   static_cast<long long>(presentTotal), static_cast<long long>(presents));
      std::fflush(out);
    }
    longest = 0;
    presentTotal = 0;
    presents = 0;
    secondEnds = now + 1000000;
  }
}

void mapMouse(SDL_Window* window, int width, int height, SDL_Event* e) {
  if (!state.surface) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const surfacepresent::Rect place = surfacepresent::placement(w, h, width, height, state.fill);
  // Guards the divisions in map against an empty placement.
  if (place.w <= 0 || place.h <= 0) return;
  // Takes off the bar, then scales: with the picture placed at x 0 and 1024 wide, 512 becomes 512
  // * 800 / 1024 = 400. The product is 64-bit so it cannot overflow. Positions on the bars give
  // values outside the picture, which are passed on unclamped.
  auto map = [&](int* x, int* y) {
    *x = static_cast<int>((static_cast<int64_t>(*x) - place.x) * width / place.w);
    *y = static_cast<int>((static_cast<int64_t>(*y) - place.y) * height / place.h);
  };
  if (e->type == SDL_MOUSEMOTION) map(&e->motion.x, &e->motion.y);
  if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP) map(&e->button.x, &e->button.y);
}

}  // namespace sdlpresent
