// One frame of the level screen, one frame of the main menu, and the same
// level frame drawn the way a typical SDL2 program draws it (the peer).
//
// The level is the first level of the campaign in the game folder, made
// busy: full console, scan and message windows, a connection with a wire
// transfer running, a bounce link on the map, the goals overlay open. A frame
// is the level tick and the render (which ends with endFrame).
//
// The peer draws the same pictures, text rows and lines into an 800x600 SDL
// surface: pictures converted at load and blitted with SDL_BlitSurface,
// every text row rendered with SDL_ttf from a font opened for the frame
// (the font file fontconfig gives the game), lines with SDL_RenderDrawLine
// on a software renderer, and the finished surface copied out as a present.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "Figures.h"
#include "commands/ConsoleState.h"
#include "console/gvWindow.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/MenuState.h"
#include "shell/ScreenFlags.h"
#include "shell/Settings.h"
#include "shell/UEngine.h"
#include "simulation/LevelTickState.h"
#include "simulation/TraceState.h"
#include "world/DataPaths.h"
#include "world/UGameLevelManager.h"

namespace {

constexpr double kFrameMs = 16.0;

bool enterGameFolder() {
  static const bool entered = chdir(KORVANE_GAME_DIR) == 0;
  return entered;
}

// ------------------------------------------------------------ our level frame

struct LevelScene {
  RenderDevice device;
  std::unique_ptr<UGameLevelManager> level;
  bool ready = false;

  LevelScene() {
    if (!enterGameFolder()) return;
    gSettings.textRed = 120;
    gSettings.textGreen = 230;
    gSettings.textBlue = 150;
    device.initDevice(800, 600);
    UEngine* engine = new UEngine();
    const int levels = engine->readLevelList();
    const std::string first = levels > 0 ? engine->levelNames[0] : "";
    delete engine;
    if (first.empty()) return;

    resetConsole();
    resetLevelTick();
    resetTrace();
    headless::setClockMs(1000);
    level.reset(new UGameLevelManager(&device, nullptr));
    level->LoadLevel(first.c_str());
    level->resetConsoleState();
    if (level->hostCount < 1) return;

    // Enough money and firewall that nothing ends while the benchmark runs.
    level->balance = 1000000000;
    level->firewallVersion = 5;
    for (int i = 0; i < level->hostCount; ++i) {
      gvTargetHost& host = level->hosts[i];
      host.passwordCracked = host.keyDecrypted = 1;
      host.traceTime = 1000000;
      host.listed = 1;
      host.isPublic = 0;
    }
    const int target = level->hostCount - 1;
    level->hosts[target].hostBalance = 1000000000;

    for (int row = 0; row < 60; ++row) {
      level->consoleWindow->print("\n> %02d the quick brown fox jumps over the lazy dog near the relay", row);
      level->scanWindow->print("\n scan %02d : port %d open, service idle", row, 1000 + row);
      level->messageWindow->print("\nmessage line %02d from wren: keep going", row);
    }
    level->executeSystemCommand(CMD_CONNECT, level->hosts[target].name);
    level->executeSystemCommand(CMD_TRANSFER, "900000000");
    gConsole.transferRemaining = gConsole.transferAmount / 2;  // the bar half full
    if (level->hostCount > 1) {
      gConsole.bounceLink[0] = 0;
      gConsole.bounceCount = 1;
    }
    gLevelTick.goalsOpen = 1;
    gInput.mouse.x = 140;
    gInput.mouse.y = 110;
    ready = gConsole.connected == 1;
  }

  void frame() {
    headless::advanceClockMs(static_cast<uint32_t>(kFrameMs));
    level->tick(kFrameMs);
    level->render();
  }
};

LevelScene& levelScene() {
  static LevelScene scene;
  return scene;
}

// KORVANE_BENCH_SHOT=path writes the level frame as it stands after the
// benchmark (a 24-bit BMP), to see what was timed.
void writeShot() {
  const char* path = std::getenv("KORVANE_BENCH_SHOT");
  const uint32_t* pixels = headless::lastFrame();
  if (path == nullptr || pixels == nullptr) return;
  const int w = headless::lastFrameWidth(), h = headless::lastFrameHeight();
  writeBmp24(path, pixels, w, h);
}

void BM_LevelFrame(benchmark::State& state) {
  LevelScene& scene = levelScene();
  if (!scene.ready) {
    state.SkipWithError("the first level could not be set up (is the game folder built?)");
    return;
  }
  for (auto _ : state) {
    scene.frame();
    benchmark::ClobberMemory();
  }
  writeShot();
}
BENCHMARK(BM_LevelFrame);

// ------------------------------------------------------------ our menu frame

void BM_MenuFrame(benchmark::State& state) {
  if (!enterGameFolder()) {
    state.SkipWithError("no game folder");
    return;
  }
  static bool initialised = false;
  if (!initialised) {
    gEngine.Init();
    initialised = true;
  }
  gScreen.screenMenu = 1;
  for (auto _ : state) {
    headless::advanceClockMs(static_cast<uint32_t>(kFrameMs));
    gEngine.Frame(kFrameMs);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MenuFrame);

// ------------------------------------------------------------ the peer

struct TextRow {
  int x, y;
  std::string text;
};
struct Line {
  int x1, y1, x2, y2;
  uint8_t r, g, b;
};
struct Picture {
  SDL_Surface* surface = nullptr;
  int x = 0, y = 0;
};

// The rows a window shows, as gvWindow::draw picks them.
void visibleRows(const gvWindow* window, std::vector<TextRow>& out) {
  if (window == nullptr) return;
  int last = window->cursorRow - window->scroll;
  int first = last - window->rows + 2;
  if (first < 0) {
    last -= first;
    first = 0;
  }
  for (int row = first; row <= last && row < gvWindow::kRows; ++row) {
    const char* text = window->rowText(row);
    if (text[0]) out.push_back({window->textX, window->textY + gvWindow::kCellHeight * (row - first), text});
  }
}

void crosshair(std::vector<Line>& lines, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  lines.push_back({x - 5, y, x - 3, y, r, g, b});
  lines.push_back({x + 3, y, x + 5, y, r, g, b});
  lines.push_back({x, y - 5, x, y - 3, r, g, b});
  lines.push_back({x, y + 3, x, y + 5, r, g, b});
}
void box(std::vector<Line>& lines, int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t b) {
  lines.push_back({x1, y1, x2, y1, r, g, b});
  lines.push_back({x2, y1, x2, y2, r, g, b});
  lines.push_back({x2, y2, x1, y2, r, g, b});
  lines.push_back({x1, y2, x1, y1, r, g, b});
}

struct PeerScene {
  SDL_Surface* screen = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<Picture> pictures;  // background, map, icon
  Picture popup;
  std::string fontPath;
  std::vector<uint32_t> presented = std::vector<uint32_t>(800 * 600);
  bool ready = false;

  SDL_Surface* loadPicture(const char* path, int width, int height) {
    SDL_Surface* file = SDL_LoadBMP(path);
    if (file == nullptr) return nullptr;
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, screen->format->format);
    SDL_BlitScaled(file, nullptr, sized, nullptr);
    SDL_FreeSurface(file);
    return sized;
  }

  PeerScene() {
    LevelScene& level = levelScene();
    if (!level.ready || TTF_Init() != 0 || platform::fontOpen() == 0) return;
    fontPath = platform::fontFile();
    screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(screen);
    if (screen == nullptr || renderer == nullptr) return;
    char path[1100];
    std::snprintf(path, sizeof path, "kvn-skin/%s/skin_background.bmp", gSettings.skinName);
    pictures.push_back({loadPicture(path, 800, 600), 0, 0});
    std::snprintf(path, sizeof path, "%s/%s/targetmap.bmp", gSettings.missionFolder, gDataPaths.levelFolder);
    pictures.push_back({loadPicture(path, 273, 135), 7, 50});
    pictures.push_back({loadPicture("kvn-graphics/img-icon-transfer.bmp", 64, 64), 300, 50});
    std::snprintf(path, sizeof path, "kvn-skin/%s/skin_popup.bmp", gSettings.skinName);
    popup = {loadPicture(path, 600, 400), 100, 100};
    ready = true;
  }

  // The same text rows and lines as the level screen shows now.
  void collect(std::vector<TextRow>& rows, std::vector<TextRow>& overlayRows, std::vector<Line>& lines) {
    UGameLevelManager& lm = *levelScene().level;
    for (gvWindow* w : {lm.targetMapWindow, lm.consoleWindow, lm.crackerWindow, lm.scanWindow, lm.transferWindow,
                        lm.traceWindow, lm.messageCounterWindow, lm.messageWindow, lm.infoWindow})
      visibleRows(w, rows);
    rows.push_back({480, 5, "[music / OFF]"});
    visibleRows(lm.goalsWindow, overlayRows);

    const int px = lm.localhostMapX, py = lm.localhostMapY;
    crosshair(lines, px, py, 0, 255, 0);
    for (int i = 0; i < lm.hostCount; ++i) {
      const gvTargetHost& h = lm.hosts[i];
      box(lines, h.mapX - 2, h.mapY - 2, h.mapX + 2, h.mapY + 2, 255, 0, 0);
      if (h.isHacked()) crosshair(lines, h.mapX, h.mapY, 255, 0, 0);
    }
    const gvTargetHost& target = lm.hosts[gConsole.selectedHost >= 0 ? gConsole.selectedHost : 0];
    lines.push_back({px, py, target.mapX, target.mapY, 255, 0, 0});
    const int p = lm.traceTimer.percentDone();
    const int tx = target.mapX - (target.mapX - px) * p / 100, ty = target.mapY - (target.mapY - py) * p / 100;
    lines.push_back({target.mapX, target.mapY, tx, ty, 0, 255, 0});
    box(lines, tx - 2, ty - 2, tx + 2, ty + 2, 0, 255, 0);
    box(lines, 2 * px - tx, 2 * py - ty, tx, ty, 255, 255, 0);
    for (int pass = 0; pass < 2; ++pass) {
      int fromX = px, fromY = py;
      for (int i = 0; i < gConsole.bounceCount; ++i) {
        const gvTargetHost& h = lm.hosts[gConsole.bounceLink[i]];
        lines.push_back({fromX, fromY, h.mapX, h.mapY, static_cast<uint8_t>(pass ? 255 : 0),
                         static_cast<uint8_t>(pass ? 0 : 255), 0});
        fromX = h.mapX;
        fromY = h.mapY;
      }
      if (pass) lines.push_back({target.mapX, target.mapY, fromX, fromY, 255, 0, 0});
    }
    box(lines, 299, 150, 501, 170, 0, 0, 255);
    const double total = gConsole.transferAmount, left = gConsole.transferRemaining;
    const int percent = total > 0 ? static_cast<int>((total - left) * 100 / total) : 0;
    for (int x = 300; x < 300 + 2 * percent; ++x)
      lines.push_back((x - 300) % 10 == 9 ? Line{x, 155, x, 165, 120, 150, 180} : Line{x, 151, x, 169, 127, 156, 186});
    const float width = 100.0f - gTrace.globalTrace * 0.05f;
    for (int x = 694; static_cast<float>(x - 694) < width; ++x) lines.push_back({x, 586, x, 594, 255, 0, 0});
    const int mx = getMouseX(), my = getMouseY();
    lines.push_back({mx + 1, my, mx + 16, my + 8, 0, 0, 0});
    lines.push_back({mx + 1, my, mx + 9, my + 15, 0, 0, 0});
    lines.push_back({mx, my, mx + 15, my + 8, 200, 200, 200});
  }

  void drawRows(TTF_Font* font, const std::vector<TextRow>& rows) {
    const SDL_Color colour{static_cast<uint8_t>(gSettings.textRed), static_cast<uint8_t>(gSettings.textGreen),
                           static_cast<uint8_t>(gSettings.textBlue), 255};
    for (const TextRow& row : rows) {
      SDL_Surface* text = TTF_RenderText_Solid(font, row.text.c_str(), colour);
      if (text == nullptr) continue;
      SDL_Rect at{row.x, row.y - 11, 0, 0};
      SDL_BlitSurface(text, nullptr, screen, &at);
      SDL_FreeSurface(text);
    }
  }

  void frame(const std::vector<TextRow>& rows, const std::vector<TextRow>& overlayRows, const std::vector<Line>& lines) {
    for (const Picture& picture : pictures) {
      if (picture.surface == nullptr) continue;
      SDL_Rect at{picture.x, picture.y, 0, 0};
      SDL_BlitSurface(picture.surface, nullptr, screen, &at);
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 11);
    if (font != nullptr) drawRows(font, rows);
    for (const Line& l : lines) {
      SDL_SetRenderDrawColor(renderer, l.r, l.g, l.b, 255);
      SDL_RenderDrawLine(renderer, l.x1, l.y1, l.x2, l.y2);
    }
    SDL_RenderFlush(renderer);
    if (popup.surface != nullptr) {
      SDL_Rect at{popup.x, popup.y, 0, 0};
      SDL_BlitSurface(popup.surface, nullptr, screen, &at);
    }
    if (font != nullptr) {
      drawRows(font, overlayRows);
      TTF_CloseFont(font);
    }
    // The present: the finished picture handed on, as endFrame does.
    for (int y = 0; y < 600; ++y)
      std::memcpy(&presented[static_cast<size_t>(y) * 800], static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch,
                  800 * sizeof(uint32_t));
  }
};

void BM_PeerLevelFrame(benchmark::State& state) {
  static PeerScene peer;
  if (!peer.ready) {
    state.SkipWithError("the peer could not be set up");
    return;
  }
  std::vector<TextRow> rows, overlayRows;
  std::vector<Line> lines;
  peer.collect(rows, overlayRows, lines);
  for (auto _ : state) {
    peer.frame(rows, overlayRows, lines);
    benchmark::ClobberMemory();
  }
  state.counters["text_rows"] = static_cast<double>(rows.size() + overlayRows.size());
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PeerLevelFrame);

}  // namespace

void printLevelFrameFigures(const std::map<std::string, double>& seconds) {
  auto us = [&](const char* name) {
    const auto it = seconds.find(name);
    return it != seconds.end() ? it->second * 1e6 : 0.0;
  };
  const double level = us("BM_LevelFrame"), menu = us("BM_MenuFrame"), peer = us("BM_PeerLevelFrame"),
               floor = us("BM_CopyBackBufferFloor");
  std::printf("\nlevel screen frame (tick + render) %9.1f us\n", level);
  std::printf("main menu frame                    %9.1f us\n", menu);
  std::printf("peer level frame (SDL2 + SDL_ttf)  %9.1f us\n", peer);
  std::printf("floor: copy of the back buffer     %9.1f us\n", floor);
  if (floor > 0 && level > 0) std::printf("level frame / floor                %9.2f\n", level / floor);
  if (peer > 0 && level > 0) std::printf("level frame / peer frame           %9.2f\n", level / peer);
}
