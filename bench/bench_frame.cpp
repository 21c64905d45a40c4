// One frame of the renderer against the floor of copying the back buffer.
//
// Times a full-screen opaque drawBitmap, a screen full of text (45 rows of
// 80 characters, each with its shadow), endFrame on the headless platform,
// and a plain copy of the 800x600 back buffer. After the run it prints each
// figure and the ratio of one frame (bitmap + text + endFrame) to the floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "Figures.h"
#include "engine/LogFile.h"
#include "graphics/RenderDevice.h"
#include "shell/Settings.h"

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

void BM_DrawBitmapFullScreen(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.device.drawBitmap(0, 0, s.slot);
    benchmark::DoNotOptimize(s.device.backBuffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawBitmapFullScreen);

void BM_DrawText45x80(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.drawScreenOfText();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawText45x80);

void BM_EndFrameHeadless(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.device.endFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EndFrameHeadless);

void BM_WholeFrame(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.device.drawBitmap(0, 0, s.slot);
    s.drawScreenOfText();
    s.device.endFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeFrame);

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

// Keeps the time of every run beside the usual console output.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.iterations > 0) seconds[r.benchmark_name()] = r.real_accumulated_time / r.iterations;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  LogFile::reopen(nullptr);  // nothing to log to while timing
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto us = [&](const char* name) { return reporter.seconds.count(name) ? reporter.seconds[name] * 1e6 : 0.0; };
  const double bitmap = us("BM_DrawBitmapFullScreen"), text = us("BM_DrawText45x80"),
               present = us("BM_EndFrameHeadless"), whole = us("BM_WholeFrame"),
               floor = us("BM_CopyBackBufferFloor");
  printf("\nfull-screen drawBitmap        %9.1f us\n", bitmap);
  printf("45 x 80 characters of text    %9.1f us\n", text);
  printf("endFrame (headless)           %9.1f us\n", present);
  printf("floor: copy of the back buffer%9.1f us\n", floor);
  printf("frame = bitmap + text + endFrame %6.1f us (measured whole: %.1f us)\n",
         bitmap + text + present, whole);
  if (floor > 0) printf("frame / floor                 %9.2f\n", (bitmap + text + present) / floor);
  printLevelFrameFigures(reporter.seconds);
  return 0;
}
