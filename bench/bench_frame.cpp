// The floor (one copy of the 800x600x32 back buffer), two figures of the
// renderer alone (a screen of text over a full-screen picture, drawn whole
// and drawn again unchanged), and main: every benchmark of the program,
// then the summary of figures and ratios, each from that one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "engine/LogFile.h"
#include "graphics/RenderDevice.h"
#include "engine/Settings.h"

namespace {

constexpr int W = RenderDevice::kBufferWidth;
constexpr int H = RenderDevice::kBufferHeight;

// An 800x600 24-bit picture with a gradient, written to a temporary file.
std::string writeScreenPicture() {
  char path[] = "/tmp/korvane-bench-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  close(fd);
  std::vector<uint32_t> pixels(static_cast<size_t>(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      pixels[static_cast<size_t>(y) * W + x] =
          (static_cast<uint32_t>((x + y) & 255) << 16) | (static_cast<uint32_t>(y & 255) << 8) | (x & 255);
  if (!writeBmp24(path, pixels.data(), W, H)) return "";
  return path;
}

struct Scene {
  RenderDevice device;
  int slot = -1;
  std::vector<std::string> rows;
  Scene() {
    gSettings.textRed = 0;
    gSettings.textGreen = 255;
    gSettings.textBlue = 0;
    device.initDevice(W, H);
    const std::string picture = writeScreenPicture();
    slot = device.loadBitmap(picture.c_str(), W, H);
    if (!picture.empty()) remove(picture.c_str());
    for (int r = 0; r < 45; ++r) {
      std::string row;
      for (int c = 0; c < 80; ++c) row += static_cast<char>(33 + (r * 80 + c) % 94);
      rows.push_back(row);
    }
  }
  void drawScreenOfText() {
    for (int r = 0; r < 45; ++r) device.drawText(2, r * 13, rows[r].c_str());
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

// The whole screen drawn: the device is told its buffer was written, so no
// tile can be skipped.
void BM_TextScreenDrawnWhole(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.device.backBuffer();
    s.device.drawBitmap(0, 0, s.slot);
    s.drawScreenOfText();
    s.device.endFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextScreenDrawnWhole);

// The same screen drawn again and again: nothing changes between frames.
void BM_TextScreenUnchanged(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.device.drawBitmap(0, 0, s.slot);
    s.drawScreenOfText();
    s.device.endFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextScreenUnchanged);

// The floor: one plain copy of the back buffer.
void BM_CopyBackBufferFloor(benchmark::State& state) {
  Scene& s = scene();
  std::vector<uint32_t> copy(static_cast<size_t>(W) * H);
  for (auto _ : state) {
    memcpy(copy.data(), s.device.backBuffer(), sizeof(uint32_t) * copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyBackBufferFloor);

// Keeps the time of every benchmark beside the usual console output: the
// processor time of one iteration, the least of the repetitions, so that
// other programs on a busy machine sway the figures as little as they can.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  std::map<std::string, double> counters;  // "benchmark:counter", the largest seen
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.iterations <= 0 || r.run_type == Run::RT_Aggregate || r.error_occurred) continue;
      std::string name = r.benchmark_name();
      const size_t repeats = name.find("/repeats:");
      if (repeats != std::string::npos) name.erase(repeats);
      const double each = r.cpu_accumulated_time / static_cast<double>(r.iterations);
      const auto known = seconds.find(name);
      if (known == seconds.end() || each < known->second) seconds[name] = each;
      for (const auto& [counter, value] : r.counters) {
        const std::string key = name + ":" + counter;
        if (counters.count(key) == 0 || value.value > counters[key]) counters[key] = value.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The present is no part of the frames above: what it costs in a real
// window is measured under a virtual display by make measure, which keeps
// its figures in the build folder.
void printMeasuredPresent() {
  printf("\nthe present path under Xvfb (make measure):\n");
  FILE* in = std::fopen(KORVANE_MEASURE_FIGURES, "r");
  if (in == nullptr) {
    printf("  not measured yet: make measure writes %s\n", KORVANE_MEASURE_FIGURES);
    return;
  }
  char line[256];
  while (std::fgets(line, sizeof line, in) != nullptr) printf("  %s", line);
  std::fclose(in);
}

}  // namespace

int main(int argc, char** argv) {
  LogFile::reopen(nullptr);  // nothing to log to while timing
  // Three repetitions unless told otherwise; the figures take the fastest.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=3";
  bool told = false;
  for (int i = 1; i < argc; ++i) told = told || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!told) args.push_back(repetitions);
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto us = [&](const char* name) { return reporter.seconds.count(name) ? reporter.seconds[name] * 1e6 : 0.0; };
  const double floor = us("BM_CopyBackBufferFloor");
  const double campaign = us("BM_LevelFrameCampaign"), whole = us("BM_LevelFrameCampaignWhole");
  const double logic = us("BM_LevelLogicCampaign"), limits = us("BM_LevelFrameLimits");
  const double menuMain = us("BM_MenuFrameMain"), menuConnect = us("BM_MenuFrameConnect");
  const double atlas = us("BM_PeerGlyphAtlas"), rows = us("BM_PeerCachedRows"), dirty = us("BM_PeerDirtyRegions");
  const double redrawAll = atlas > 0 && (rows <= 0 || atlas < rows) ? atlas : rows;
  const char* redrawAllName = redrawAll == atlas ? "glyph atlas" : "cached rows";
  auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };

  printf("\nEvery frame below is the frame's own cost: no present and no copy of the\n"
         "finished picture (the headless window keeps none while timing).\n");
  printf("\n%-62s %10s\n", "figure", "value");
  printf("%-62s %8.1f us\n", "floor: one copy of the 800x600x32 back buffer", floor);
  printf("%-62s %8.1f us\n", "renderer: text screen drawn whole", us("BM_TextScreenDrawnWhole"));
  printf("%-62s %8.1f us\n", "renderer: text screen drawn again unchanged", us("BM_TextScreenUnchanged"));
  printf("%-62s %8.1f us\n", "level frame, busiest campaign screen (changed parts)", campaign);
  printf("%-62s %8.1f us\n", "level frame, busiest campaign screen drawn whole", whole);
  printf("%-62s %8.1f us\n", "  of which logic alone (loss and goal tests, tick)", logic);
  printf("%-62s %8.1f us\n", "level frame, worst case at the limits (changed parts)", limits);
  printf("%-62s %8.1f us\n", "menu frame, main list", menuMain);
  printf("%-62s %8.1f us\n", "menu frame, CONNECT list", menuConnect);
  printf("%-62s %8.2f ms\n", "level load (busiest campaign level, headless)", us("BM_LevelLoad") / 1000.0);
  printf("%-62s %8.2f ms\n", "level load (at the format's limits, headless)", us("BM_LevelLoadLimits") / 1000.0);
  printf("%-62s %8.2f ms\n", "start-up to the first menu frame (headless)", us("BM_StartUpToMenu/iterations:5") / 1000.0);
  printf("%-62s %8.2f ms\n", "4096x4096 skin picture: first load (decoded, scaled to 800x600)",
         us("BM_LargePictureFirstLoad/iterations:3") / 1000.0);
  printf("%-62s %8.2f ms\n", "4096x4096 skin picture: its frame after 4 s not drawn",
         us("BM_LargePictureComesBack/iterations:5") / 1000.0);
  printf("%-62s %8.2f ms\n", "4096x4096 skin picture: freed and loaded again (a level load)",
         us("BM_LargePictureLoadedAgain/iterations:5") / 1000.0);
  const std::string peak = "BM_LargePictureFirstLoad/iterations:3:peakMB";
  if (reporter.counters.count(peak) != 0) {
    printf("%-62s %8.1f MB\n", "4096x4096 skin picture: memory at the first load's peak", reporter.counters[peak]);
  } else {
    printf("%-62s %11s\n", "4096x4096 skin picture: memory at the first load's peak", "n/a");
  }

  // Like against like: a frame drawn whole beside peers that draw
  // everything, and our frame of changed tiles beside a peer that draws
  // only the boxes that changed. Ours include the level's logic (tick and
  // end tests), the peers none.
  printf("\n%-62s %10s %8s\n", "busiest campaign screen, ours beside SDL2 + SDL_ttf peers", "frame", "peer/us");
  printf("%-62s %8.1f us\n", "drawn whole: ours (logic included)", whole);
  printf("%-62s %8.1f us %7.2fx\n", "drawn whole: redraw-all peer, glyph atlas", atlas, ratio(atlas, whole));
  printf("%-62s %8.1f us %7.2fx\n", "drawn whole: redraw-all peer, cached rows", rows, ratio(rows, whole));
  printf("%-62s %8.1f us\n", "changed parts: ours, as the game draws it (logic included)", campaign);
  printf("%-62s %8.1f us %7.2fx\n", "changed parts: dirty-region peer", dirty, ratio(dirty, campaign));

  printf("\n%-62s %8s %8s\n", "ratio", "now", "goal");
  printf("%-62s %7.2fx %8s\n", "level frame, busiest campaign screen / floor", ratio(campaign, floor), "<= 4");
  printf("%-62s %7.2fx %8s\n", "level frame, worst case at the limits / floor", ratio(limits, floor), "<= 8");
  printf("%-62s %7.2fx %8s\n", "menu frame, main list / floor", ratio(menuMain, floor), "<= 2");
  printf("%-62s %7.2fx %8s\n", "menu frame, CONNECT list / floor", ratio(menuConnect, floor), "<= 2");
  char peerLine[100];
  snprintf(peerLine, sizeof peerLine, "fastest redraw-all peer (%s) / ours drawn whole", redrawAllName);
  printf("%-62s %7.2fx %8s\n", peerLine, ratio(redrawAll, whole), "");
  printf("%-62s %7.2fx %8s\n", "dirty-region peer / ours (changed parts)", ratio(dirty, campaign), "");

  printMeasuredPresent();
  return 0;
}
