// The yardstick of scripts/measure-game: the least an SDL2 program does to
// show an 800x600 picture as the game does. It opens the same window (full
// screen on the desktop, borderless) and the same renderer, and presents a
// streaming texture every frame, changing a few of its pixels each time,
// with no pacing of its own.
//
//   sdl-minimal [RENDERER]   RENDERER: an SDL render driver name (default:
//                            whatever SDL picks first, as the game asks)
// It runs until it is killed. On stderr it says when its first frame was
// presented, and once a second the longest time between two frames in
// that second and the time its presents took together and how many there
// were ("gap <ms since 1970> <longest us> <present us> <presents>"), as the
// game writes them to KORVANE_FRAME_GAPS.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc > 1) SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[1]);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sdl-minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect screen{0, 0, 800, 600};
  SDL_GetDisplayBounds(0, &screen);
  SDL_Window* window = SDL_CreateWindow("Korvane", screen.x, screen.y, screen.w, screen.h,
                                        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
  if (window == nullptr) {
    std::fprintf(stderr, "sdl-minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    std::fprintf(stderr, "sdl-minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "sdl-minimal: renderer %s\n", info.name);
  SDL_RenderSetLogicalSize(renderer, 800, 600);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 800, 600);
  std::vector<uint32_t> pixels(800 * 600, 0x102030);
  auto nowUs = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  long long last = 0, longest = 0, secondEnds = 0, presentTotal = 0, presents = 0;
  for (uint32_t frame = 0;; ++frame) {
    const long long now = nowUs();
    if (last != 0 && now - last > longest) longest = now - last;
    last = now;
    if (frame == 1) std::fprintf(stderr, "sdl-minimal: first frame\n");
    if (now >= secondEnds) {
      if (secondEnds != 0) std::fprintf(stderr, "gap %lld %lld %lld %lld\n", now / 1000, longest, presentTotal, presents);
      longest = 0;
      presentTotal = 0;
      presents = 0;
      secondEnds = now + 1000000;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
    pixels[(frame * 7919u) % pixels.size()] = frame;
    const long long start = nowUs();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 800 * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    presentTotal += nowUs() - start;
    ++presents;
  }
}
