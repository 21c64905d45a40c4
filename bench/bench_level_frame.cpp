// Frames as the game runs them, on the headless platform:
//  - the level frame on the busiest screen of the shipped campaign, and on
//    a level generated at the format's limits (gEngine.Frame: loss test,
//    goal test, tick, render), as the game draws it (only the parts that
//    changed) and drawn whole (every part, as after the window lost its
//    content), and the frame's logic alone (loss test, goal test, tick);
//  - the menu frame on the main list and on the CONNECT list;
//  - level load (LoadLevel and the level start) and start-up to the first
//    menu frame.
// The frames are timed without the headless window's copy of the finished
// picture: no real window makes that copy, and what the real present costs
// is measured under a display by make measure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BmpFile.h"
#include "Scenes.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "shell/MenuState.h"
#include "shell/GameScreen.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"
#include "world/UGameLevelManager.h"

namespace {

// KORVANE_BENCH_SHOTS=folder writes the last frame of each timed screen
// there as a 24-bit BMP, to see what was timed.
void writeShot(const char* name) {
  const char* folder = std::getenv("KORVANE_BENCH_SHOTS");
  const uint32_t* pixels = headless::lastFrame();
  if (folder == nullptr || pixels == nullptr) return;
  const std::string path = std::string(folder) + "/" + name + ".bmp";
  writeBmp24(path.c_str(), pixels, headless::lastFrameWidth(), headless::lastFrameHeight());
}

// How much of the screen each timed frame draws.
enum class Drawn { ChangedParts, Whole };

void timeLevel(benchmark::State& state, const char* missionFolder, const std::string& levelName, const char* shot,
               Drawn drawn = Drawn::ChangedParts) {
  if (levelName.empty() || missionFolder[0] == 0) {
    state.SkipWithError("no level to time (is the game folder built?)");
    return;
  }
  const std::string failure = startBusyLevel(missionFolder, levelName.c_str());
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  headless::keepFrames(0);
  for (auto _ : state) {
    // Writing access to the buffer tells the device its content is gone.
    if (drawn == Drawn::Whole) gEngine.device->backBuffer();
    levelFrame();
    benchmark::ClobberMemory();
  }
  headless::keepFrames(1);
  if (!levelStillRunning()) {
    state.SkipWithError("the level ended while it was timed");
    return;
  }
  state.counters["hosts"] = gEngine.levelManager->hostCount;
  levelFrame();  // one frame kept, for the shot
  writeShot(shot);
}

void BM_LevelFrameCampaign(benchmark::State& state) {
  static const std::string level = busiestCampaignLevel();
  state.SetLabel(level);
  timeLevel(state, "kvn-mission", level, "level-campaign");
}
BENCHMARK(BM_LevelFrameCampaign);

void BM_LevelFrameCampaignWhole(benchmark::State& state) {
  static const std::string level = busiestCampaignLevel();
  state.SetLabel(level);
  timeLevel(state, "kvn-mission", level, "level-campaign-whole", Drawn::Whole);
}
BENCHMARK(BM_LevelFrameCampaignWhole);

// What the level frame does besides drawing: the loss and goal tests and
// the tick (the peers do none of it).
void BM_LevelLogicCampaign(benchmark::State& state) {
  static const std::string level = busiestCampaignLevel();
  const std::string failure = level.empty() ? "no campaign" : startBusyLevel("kvn-mission", level.c_str());
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  UGameLevelManager& manager = *gEngine.levelManager;
  for (auto _ : state) {
    headless::advanceClockMs(16);
    benchmark::DoNotOptimize(manager.levelLost(gEngine.session));
    benchmark::DoNotOptimize(manager.levelFinished(gEngine.session));
    benchmark::DoNotOptimize(manager.tick(gEngine.session, 16.0));
  }
  if (!levelStillRunning()) state.SkipWithError("the level ended while it was timed");
}
BENCHMARK(BM_LevelLogicCampaign);

void BM_LevelFrameLimits(benchmark::State& state) {
  static const std::string folder = writeLevelAtTheLimits("limits");
  timeLevel(state, folder.c_str(), folder.empty() ? "" : "limits", "level-limits");
}
BENCHMARK(BM_LevelFrameLimits);

// ------------------------------------------------------------ menu frames

void timeMenu(benchmark::State& state, int menuState, const char* shot) {
  if (!engineStarted()) {
    state.SkipWithError("no game folder");
    return;
  }
  copyText(gSettings.missionFolder, "kvn-mission");
  gEngine.readLevelList();
  gScreen = Screen::Menu;
  gMenu.menuState = menuState;
  gMenu.listChoice = 0;
  gInput.mouse.x = 400;
  gInput.mouse.y = 300;
  headless::keepFrames(0);
  for (auto _ : state) {
    headless::advanceClockMs(16);
    gEngine.Frame(16.0);
    benchmark::ClobberMemory();
  }
  headless::keepFrames(1);
  headless::advanceClockMs(16);
  gEngine.Frame(16.0);  // one frame kept, for the shot
  if (gScreen != Screen::Menu || gMenu.menuState != menuState) state.SkipWithError("the menu moved on");
  writeShot(shot);
}

void BM_MenuFrameMain(benchmark::State& state) { timeMenu(state, MENU_MAIN, "menu-main"); }
BENCHMARK(BM_MenuFrameMain);

void BM_MenuFrameConnect(benchmark::State& state) { timeMenu(state, MENU_CONNECT, "menu-connect"); }
BENCHMARK(BM_MenuFrameConnect);

// ------------------------------------------------------------ loading

void BM_LevelLoad(benchmark::State& state) {
  static const std::string level = busiestCampaignLevel();
  if (level.empty()) {
    state.SkipWithError("no campaign");
    return;
  }
  state.SetLabel(level);
  for (auto _ : state) {
    UGameLevelManager& manager = *gEngine.levelManager;
    manager.clearLevel(gEngine.session);
    manager.LoadLevel(level.c_str());
    manager.resetConsoleState(gEngine.session);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

// The same for the level generated at the format's limits: 100 hosts of 50
// files, 400 messages, 100 goals, every file checked to lie in the level.
void BM_LevelLoadLimits(benchmark::State& state) {
  static const std::string folder = writeLevelAtTheLimits("limits");
  const std::string failure = folder.empty() ? "no game folder" : startBusyLevel(folder.c_str(), "limits");
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  for (auto _ : state) {
    UGameLevelManager& manager = *gEngine.levelManager;
    manager.clearLevel(gEngine.session);
    manager.LoadLevel("limits");
    manager.resetConsoleState(gEngine.session);
    benchmark::ClobberMemory();
  }
  state.counters["hosts"] = gEngine.levelManager->hostCount;
}
BENCHMARK(BM_LevelLoadLimits)->Unit(benchmark::kMillisecond);

// Start-up as korvaneMain does it once the window exists: Init (settings,
// level list, device, font, pictures, sound) and the first menu frame.
void BM_StartUpToMenu(benchmark::State& state) {
  if (!enterGameFolder()) {
    state.SkipWithError("no game folder");
    return;
  }
  for (auto _ : state) {
    UEngine* engine = new UEngine();
    gScreen = Screen::Menu;
    gMenu = MenuState{};
    engine->Init();
    engine->Frame(16.0);
    state.PauseTiming();
    engine->releaseAll();
    delete engine;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
