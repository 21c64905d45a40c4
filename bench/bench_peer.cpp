// The peers: the busiest campaign level frame drawn the way a competent SDL2
// programmer would draw it, into an 800x600 32-bit SDL surface, in two
// kinds:
//  - redraw-all: every frame from the background up (to compare with our
//    frame drawn whole);
//  - dirty-region: the frame's list of what to draw is compared with the
//    last frame's, and only the boxes of what changed are drawn again,
//    everything that reaches them clipped to them (to compare with our
//    frame as the game draws it, only its changed tiles). It follows the
//    running level frame by frame: the game's own frame moves the level on
//    between its frames, outside the timing.
// Neither counts a present (nor does our frame): what the real present
// costs is measured under a display by make measure.
//
// It draws what the game's frame shows, in the same order: the windows'
// pictures (the same decoded pixels, converted once to SDL surfaces), the
// windows' text rows with their black shadows, the map lines
// (SDL_RenderDrawLine on a software renderer), the bars as filled
// rectangles, the goals overlay and the pointer. Text comes from SDL_ttf in
// the game's font file, rendered once, in two ways:
//  - atlas: every glyph rendered once in ink and in black; a row is three
//    colour-keyed blits per character (two shadows, then the ink);
//  - rows: every distinct row rendered once, shadow included, into its own
//    colour-keyed surface; a row is one blit (a row seen for the first time
//    costs its rendering in that frame).
// Keyed surfaces are RLE-accelerated, so a blit skips the key's runs. The
// dirty-region peer draws its text from the atlas: its rows change from
// frame to frame (the countdown), so a cache of whole rows would only grow.
// The game logic (tick, loss and goal tests) is not part of the peer's
// frame; it is part of ours.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Scenes.h"
#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/UEngine.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

constexpr uint32_t kKey = 0xff00ff;  // the colour key of text surfaces

struct Step {
  enum Kind { PICTURE, ROW, LINE, RECT, FLUSH_LINES } kind = PICTURE;
  explicit Step(Kind k) : kind(k) {}
  int x = 0, y = 0, x2 = 0, y2 = 0;
  uint32_t colour = 0;
  SDL_Surface* picture = nullptr;
  std::string text;
  bool operator==(const Step&) const = default;
};

// A screen box, right and bottom exclusive.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box unite(const Box& a, const Box& b) {
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
          a.bottom > b.bottom ? a.bottom : b.bottom};
}

// What a step can reach on the screen (a row with its shadows and the
// slack of wider glyphs).
Box reach(const Step& step) {
  Box b;
  switch (step.kind) {
    case Step::PICTURE: b = {step.x, step.y, step.x + step.picture->w, step.y + step.picture->h}; break;
    case Step::ROW:
      b = {step.x - 2, step.y - 13, step.x - 2 + static_cast<int>(step.text.size()) * 7 + 16, step.y + 7};
      break;
    case Step::LINE:
      b = {step.x < step.x2 ? step.x : step.x2, step.y < step.y2 ? step.y : step.y2,
           (step.x > step.x2 ? step.x : step.x2) + 1, (step.y > step.y2 ? step.y : step.y2) + 1};
      break;
    case Step::RECT: b = {step.x, step.y, step.x + step.x2, step.y + step.y2}; break;
    case Step::FLUSH_LINES: return {};
  }
  b.left = b.left < 0 ? 0 : b.left;
  b.top = b.top < 0 ? 0 : b.top;
  b.right = b.right > 800 ? 800 : b.right;
  b.bottom = b.bottom > 600 ? 600 : b.bottom;
  return b;
}

// Adds box to boxes, merged with every box it overlaps; past kMost boxes
// they all become one.
void addDirty(std::vector<Box>& boxes, Box box) {
  constexpr size_t kMost = 16;
  if (box.empty()) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (overlap(boxes[i], box)) {
        box = unite(box, boxes[i]);
        boxes.erase(boxes.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
  }
  boxes.push_back(box);
  if (boxes.size() > kMost) {
    for (size_t i = 1; i < boxes.size(); ++i) boxes[0] = unite(boxes[0], boxes[i]);
    boxes.resize(1);
  }
}

struct Peer {
  SDL_Surface* screen = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  SDL_Surface* ink[256] = {};
  SDL_Surface* shadow[256] = {};
  std::unordered_map<std::string, SDL_Surface*> rows;
  std::vector<Step> steps;
  std::vector<Step> lastSteps;  // the dirty-region peer's last frame
  bool lastKnown = false;
  // The windows' pictures as SDL surfaces, by slot and load.
  std::map<std::pair<int, uint64_t>, SDL_Surface*> pictures;
  std::string failure;

  SDL_Surface* glyph(uint16_t c, SDL_Color colour) {
    SDL_Surface* solid = TTF_RenderGlyph_Solid(font, c, colour);
    if (solid == nullptr) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurface(solid, screen->format, 0);
    SDL_FreeSurface(solid);
    if (converted == nullptr) return nullptr;
    // The solid glyph's background became colour 0 of its palette: black.
    // Keyed out after conversion it would take the black shadow with it, so
    // the background is repainted with the key first.
    SDL_Surface* keyed = SDL_CreateRGBSurfaceWithFormat(0, converted->w, converted->h, 32, screen->format->format);
    SDL_FillRect(keyed, nullptr, kKey);
    SDL_Surface* mask = TTF_RenderGlyph_Solid(font, c, SDL_Color{255, 255, 255, 255});
    for (int y = 0; y < converted->h; ++y) {
      const uint8_t* m = static_cast<const uint8_t*>(mask->pixels) + y * mask->pitch;
      uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(keyed->pixels) + y * keyed->pitch);
      const uint32_t* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch);
      for (int x = 0; x < converted->w; ++x)
        if (m[x]) out[x] = in[x];
    }
    SDL_FreeSurface(mask);
    SDL_FreeSurface(converted);
    SDL_SetColorKey(keyed, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(keyed, 1);  // colour-keyed blits skip the key's runs
    return keyed;
  }

  bool setUp() {
    const std::string level = busiestCampaignLevel();
    failure = startBusyLevel("kvn-mission", level.c_str());
    if (!failure.empty()) return false;
    if (TTF_Init() != 0 || platform::fontOpen() == 0) {
      failure = "no SDL_ttf or no font";
      return false;
    }
    screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    renderer = screen != nullptr ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    font = TTF_OpenFont(platform::fontFile(), 11);
    if (renderer == nullptr || font == nullptr) {
      failure = "no SDL surface, renderer or font";
      return false;
    }
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    const SDL_Color colour{static_cast<uint8_t>(gSettings.textRed), static_cast<uint8_t>(gSettings.textGreen),
                           static_cast<uint8_t>(gSettings.textBlue), 255};
    for (int c = 32; c < 256; ++c) {
      ink[c] = glyph(static_cast<uint16_t>(c), colour);
      shadow[c] = glyph(static_cast<uint16_t>(c), SDL_Color{0, 0, 0, 255});
    }
    collect();
    return true;
  }

  // ---------------------------------------------------------------- the frame's content

  void picture(const gvWindow* w) {
    if (w == nullptr || !w->hasPicture) return;
    const BitmapSlot& slot = gEngine.device->slot(w->pictureSlot);
    if (!slot.loaded || !slot.pixels) return;
    SDL_Surface*& s = pictures[{w->pictureSlot, slot.loadNumber}];
    if (s == nullptr) {
      s = SDL_CreateRGBSurfaceWithFormat(0, slot.width, slot.height, 32, SDL_PIXELFORMAT_RGB888);
      for (int y = 0; y < slot.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, slot.pixels.get() + static_cast<size_t>(y) * slot.width,
                    static_cast<size_t>(slot.width) * 4);
    }
    Step step(Step::PICTURE);
    step.x = w->x;
    step.y = w->y;
    step.picture = s;
    steps.push_back(step);
  }
  // The rows a window shows, as gvWindow::draw picks them.
  void text(const gvWindow* w) {
    if (w == nullptr) return;
    int last = w->cursorRow - w->scroll;
    int first = last - w->rows + 2;
    if (first < 0) {
      last -= first;
      first = 0;
    }
    for (int row = first; row <= last && row < gvWindow::kRows; ++row) {
      const char* t = w->rowText(row);
      if (t[0]) {
        Step step(Step::ROW);
        step.x = w->textX;
        step.y = w->textY + gvWindow::kCellHeight * (row - first);
        step.text = t;
        steps.push_back(step);
      }
    }
  }
  void window(const gvWindow* w) {
    picture(w);
    text(w);
  }
  void shape(Step::Kind kind, int x, int y, int x2, int y2, uint32_t colour) {
    Step step(kind);
    step.x = x;
    step.y = y;
    step.x2 = x2;
    step.y2 = y2;
    step.colour = colour;
    steps.push_back(step);
  }
  void line(int x1, int y1, int x2, int y2, uint32_t colour) { shape(Step::LINE, x1, y1, x2, y2, colour); }
  void rect(int x, int y, int w, int h, uint32_t colour) { shape(Step::RECT, x, y, w, h, colour); }
  void box(int x1, int y1, int x2, int y2, uint32_t c) {
    line(x1, y1, x2, y1, c);
    line(x2, y1, x2, y2, c);
    line(x2, y2, x1, y2, c);
    line(x1, y2, x1, y1, c);
  }
  void crosshair(int x, int y, uint32_t c) {
    line(x - 5, y, x - 3, y, c);
    line(x + 3, y, x + 5, y, c);
    line(x, y - 5, x, y - 3, c);
    line(x, y + 3, x, y + 5, c);
  }
  void flushLines() { steps.push_back(Step(Step::FLUSH_LINES)); }

  void collect() {
    steps.clear();
    UGameLevelManager& lm = *gEngine.levelManager;
    for (gvWindow* w : {lm.backgroundWindow, lm.targetMapWindow, lm.consoleWindow, lm.crackerWindow, lm.scanWindow,
                        lm.transferWindow, lm.traceWindow, lm.messageCounterWindow, lm.messageWindow, lm.iconWindow})
      window(w);
    const uint32_t red = 0xff0000, green = 0x00ff00, yellow = 0xffff00;
    const int px = lm.player.localhostMapX, py = lm.player.localhostMapY;
    crosshair(px, py, green);
    for (int i = 0; i < lm.hostCount; ++i) {
      const gvTargetHost& h = lm.hosts[i];
      box(h.mapX - 2, h.mapY - 2, h.mapX + 2, h.mapY + 2, red);
      if (h.isHacked()) crosshair(h.mapX, h.mapY, red);
    }
    const gvTargetHost& target = lm.hosts[gEngine.session.level.console.selectedHost >= 0 ? gEngine.session.level.console.selectedHost : 0];
    line(px, py, target.mapX, target.mapY, red);
    const int p = gEngine.session.level.traceTimer.percentDone();
    const int tx = target.mapX - (target.mapX - px) * p / 100, ty = target.mapY - (target.mapY - py) * p / 100;
    line(target.mapX, target.mapY, tx, ty, green);
    box(tx - 2, ty - 2, tx + 2, ty + 2, green);
    box(2 * px - tx < 11 ? 11 : 2 * px - tx, 2 * py - ty < 46 ? 46 : 2 * py - ty, tx, ty, yellow);
    for (int pass = 0; pass < 2; ++pass) {
      int fromX = px, fromY = py;
      for (int i = 0; i < gEngine.session.kept.bounceCount; ++i) {
        const gvTargetHost& h = lm.hosts[gEngine.session.kept.bounceLink[i]];
        line(fromX, fromY, h.mapX, h.mapY, pass ? red : green);
        fromX = h.mapX;
        fromY = h.mapY;
      }
      if (pass) line(target.mapX, target.mapY, fromX, fromY, red);
    }
    flushLines();
    text(lm.infoWindow);
    // The progress bar: the outline, the light columns as one rectangle and
    // every tenth column dark.
    box(299, 150, 501, 170, 0x0000ff);
    flushLines();
    const double total = gEngine.session.level.transferJob.size, left = gEngine.session.level.transferJob.remaining;
    const int percent = total > 0 ? static_cast<int>((total - left) * 100 / total) : 0;
    // Runs of nine light columns, each followed by a short dark one.
    for (int x = 300; x < 300 + 2 * percent; x += 10) {
      const int end = 300 + 2 * percent, light = end - x < 9 ? end - x : 9;
      rect(x, 151, light, 19, 0x7f9cba);
      if (x + 9 < end) rect(x + 9, 155, 1, 11, 0x7896b4);
    }
    Step label(Step::ROW);
    label.x = 480;
    label.y = 5;
    label.text = "[music / OFF]";
    steps.push_back(label);
    const float width = 100.0f - gEngine.session.level.trace.globalTrace * 0.05f;
    rect(694, 586, static_cast<int>(width + 0.999f), 8, red);
    window(lm.goalsWindow);
    const int mx = getMouseX(), my = getMouseY();
    for (int down = 0; down < 2; ++down) {
      line(mx + 1, my + down, mx + 16, my + down + 8, 0);
      line(mx + 1, my + down, mx + 9, my + down + 15, 0);
      line(mx + 16, my + down + 8, mx + 9, my + down + 8, 0);
      line(mx + 9, my + down + 15, mx + 9, my + down + 8, 0);
    }
    line(mx, my, mx + 15, my + 8, 0xc0c0c0);
    line(mx, my, mx + 8, my + 15, 0xc0c0c0);
    line(mx + 15, my + 8, mx + 8, my + 8, 0xc0c0c0);
    line(mx + 8, my + 15, mx + 8, my + 8, 0xc0c0c0);
    flushLines();
  }

  // ---------------------------------------------------------------- drawing

  void blitRowFromAtlas(SDL_Surface* target, int x, int y, const std::string& t) {
    // All shadows first, then the ink, as the game's text is drawn.
    for (int pass = 0; pass < 3; ++pass) {
      int cx = x;
      for (unsigned char c : t) {
        SDL_Surface* g = pass < 2 ? shadow[c] : ink[c];
        if (g != nullptr) {
          SDL_Rect at{cx + (pass < 2 ? 1 : 0), y - 11 + (pass == 0 ? 1 : pass == 1 ? -1 : 0), 0, 0};
          SDL_BlitSurface(g, nullptr, target, &at);
        }
        cx += 7;
      }
    }
  }

  SDL_Surface* rowSurface(const std::string& t) {
    auto found = rows.find(t);
    if (found != rows.end()) return found->second;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(t.size()) * 7 + 16, 20, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(s, nullptr, kKey);
    blitRowFromAtlas(s, 2, 13, t);
    SDL_SetColorKey(s, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(s, 1);
    rows.emplace(t, s);
    return s;
  }

  void draw(const Step& step, bool cachedRows) {
    switch (step.kind) {
      case Step::PICTURE: {
        SDL_Rect at{step.x, step.y, 0, 0};
        SDL_BlitSurface(step.picture, nullptr, screen, &at);
        break;
      }
      case Step::ROW:
        if (cachedRows) {
          SDL_Rect at{step.x - 2, step.y - 13, 0, 0};
          SDL_BlitSurface(rowSurface(step.text), nullptr, screen, &at);
        } else {
          blitRowFromAtlas(screen, step.x, step.y, step.text);
        }
        break;
      case Step::LINE:
        SDL_SetRenderDrawColor(renderer, static_cast<uint8_t>(step.colour >> 16), static_cast<uint8_t>(step.colour >> 8),
                               static_cast<uint8_t>(step.colour), 255);
        SDL_RenderDrawLine(renderer, step.x, step.y, step.x2, step.y2);
        break;
      case Step::RECT: {
        SDL_Rect r{step.x, step.y, step.x2, step.y2};
        SDL_FillRect(screen, &r, step.colour);
        break;
      }
      case Step::FLUSH_LINES: SDL_RenderFlush(renderer); break;
    }
  }

  // Redraw-all: every step, every frame.
  void frame(bool cachedRows) {
    for (const Step& step : steps) draw(step, cachedRows);
  }

  // Dirty-region: the boxes of the steps that differ from the last frame's
  // (where they were and where they are), and in each box every step that
  // reaches it, clipped to it. Returns the share of the screen drawn.
  double dirtyFrame() {
    collect();
    std::vector<Box> dirty;
    if (!lastKnown) {
      dirty.push_back({0, 0, 800, 600});
    } else {
      const size_t n = steps.size() > lastSteps.size() ? steps.size() : lastSteps.size();
      for (size_t i = 0; i < n; ++i) {
        if (i < steps.size() && i < lastSteps.size() && steps[i] == lastSteps[i]) continue;
        if (i < lastSteps.size()) addDirty(dirty, reach(lastSteps[i]));
        if (i < steps.size()) addDirty(dirty, reach(steps[i]));
      }
    }
    long area = 0;
    for (const Box& box : dirty) {
      const SDL_Rect clip{box.left, box.top, box.right - box.left, box.bottom - box.top};
      area += static_cast<long>(clip.w) * clip.h;
      SDL_RenderSetClipRect(renderer, &clip);
      SDL_SetClipRect(screen, &clip);
      for (const Step& step : steps) {
        if (step.kind == Step::FLUSH_LINES || overlap(reach(step), box)) draw(step, false);
      }
      SDL_RenderFlush(renderer);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetClipRect(screen, nullptr);
    std::swap(steps, lastSteps);
    lastKnown = true;
    return static_cast<double>(area) / (800.0 * 600.0);
  }
};

Peer& peer() {
  static Peer p;
  static const bool ready = p.setUp();
  (void)ready;
  return p;
}

void timePeer(benchmark::State& state, bool cachedRows) {
  Peer& p = peer();
  if (!p.failure.empty()) {
    state.SkipWithError(p.failure.c_str());
    return;
  }
  for (auto _ : state) {
    p.frame(cachedRows);
    benchmark::ClobberMemory();
  }
  state.counters["steps"] = static_cast<double>(p.steps.size());
}

void BM_PeerGlyphAtlas(benchmark::State& state) { timePeer(state, false); }
BENCHMARK(BM_PeerGlyphAtlas);

void BM_PeerCachedRows(benchmark::State& state) { timePeer(state, true); }
BENCHMARK(BM_PeerCachedRows);

// The dirty-region peer beside our frame as the game draws it: the level
// is started afresh in its busy state, and every timed peer frame follows
// one frame of the game (untimed) that moves the level on.
void BM_PeerDirtyRegions(benchmark::State& state) {
  Peer& p = peer();
  if (!p.failure.empty()) {
    state.SkipWithError(p.failure.c_str());
    return;
  }
  const std::string failure = startBusyLevel("kvn-mission", busiestCampaignLevel().c_str());
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  p.lastKnown = false;
  headless::keepFrames(0);
  double drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    levelFrame();
    state.ResumeTiming();
    drawn += p.dirtyFrame();
    benchmark::ClobberMemory();
  }
  headless::keepFrames(1);
  if (!levelStillRunning()) state.SkipWithError("the level ended while it was timed");
  state.counters["drawn"] = drawn / static_cast<double>(state.iterations());
  // What the boxes left must be what drawing everything gives.
  std::vector<uint32_t> kept(800 * 600);
  for (int y = 0; y < 600; ++y)
    std::memcpy(&kept[static_cast<size_t>(y) * 800], static_cast<const uint8_t*>(p.screen->pixels) + y * p.screen->pitch,
                800 * sizeof(uint32_t));
  std::swap(p.steps, p.lastSteps);
  p.frame(false);
  double wrong = 0;
  for (int y = 0; y < 600; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p.screen->pixels) + y * p.screen->pitch);
    for (int x = 0; x < 800; ++x) wrong += (row[x] & 0xFFFFFFu) != (kept[static_cast<size_t>(y) * 800 + x] & 0xFFFFFFu);
  }
  if (wrong > 0) state.SkipWithError("the dirty-region peer left other pixels than drawing everything");
}
BENCHMARK(BM_PeerDirtyRegions);

}  // namespace
