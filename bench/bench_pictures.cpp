// A large skin picture (a 4096x4096 file, which the reader accepts, shown
// at 800x600): its first load, the frame that draws it again after it was
// not drawn for longer than a picture is kept idle, and the load of a
// level that shows it again (its slot freed and loaded anew), with the
// memory the first load takes at its peak.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "graphics/RenderDevice.h"

namespace {

constexpr int kSide = 4096;

struct LargePicture {
  std::string path;
  LargePicture() {
    char name[] = "/tmp/korvane-bench-large-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return;
    close(fd);
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    if (writeBmp24(name, pixels.data(), kSide, kSide)) path = name;
  }
  ~LargePicture() {
    if (!path.empty()) std::remove(path.c_str());
  }
};

const LargePicture& largePicture() {
  static LargePicture picture;
  return picture;
}

// A kB figure of /proc/self/status, -1 when there is none.
long statusKb(const char* field) {
  FILE* in = std::fopen("/proc/self/status", "r");
  if (in == nullptr) return -1;
  char line[256];
  long kb = -1;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, in) != nullptr) {
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::strtol(line + n + 1, nullptr, 10);
  }
  std::fclose(in);
  return kb;
}

// Starts the peak of the resident set afresh (Linux 4.0 and later).
bool resetPeak() {
  FILE* out = std::fopen("/proc/self/clear_refs", "w");
  if (out == nullptr) return false;
  const bool written = std::fputs("5", out) >= 0;
  return std::fclose(out) == 0 && written;
}

// The first load: the file read and decoded, scaled to the screen.
void BM_LargePictureFirstLoad(benchmark::State& state) {
  const std::string& path = largePicture().path;
  if (path.empty()) {
    state.SkipWithError("the picture could not be written");
    return;
  }
  long peakKb = -1;
  for (auto _ : state) {
    state.PauseTiming();
    RenderDevice* device = new RenderDevice();
    device->initDevice(RenderDevice::kBufferWidth, RenderDevice::kBufferHeight);
    const bool peakKnown = resetPeak();
    const long before = statusKb("VmRSS");
    state.ResumeTiming();
    const int slot = device->loadBitmap(path.c_str(), 800, 600);
    state.PauseTiming();
    if (peakKnown && before >= 0) {
      const long peak = statusKb("VmHWM") - before;
      if (peak > peakKb) peakKb = peak;
    }
    if (slot < 0 || !device->slot(slot).loaded) state.SkipWithError("the picture did not load");
    delete device;
    state.ResumeTiming();
  }
  if (peakKb >= 0) state.counters["peakMB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_LargePictureFirstLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame that shows it again after 240 frames (4 s) of not drawing it.
void BM_LargePictureComesBack(benchmark::State& state) {
  const std::string& path = largePicture().path;
  RenderDevice device;
  device.initDevice(RenderDevice::kBufferWidth, RenderDevice::kBufferHeight);
  const int slot = path.empty() ? -1 : device.loadBitmap(path.c_str(), 800, 600);
  if (slot < 0 || !device.slot(slot).loaded) {
    state.SkipWithError("the picture did not load");
    return;
  }
  int letGo = 0;
  for (auto _ : state) {
    state.PauseTiming();
    device.drawText(10, 20, "unused");
    for (int frame = 0; frame < 240; ++frame) device.endFrame();
    letGo += device.slot(slot).pixels ? 0 : 1;
    state.ResumeTiming();
    device.drawBitmap(0, 0, slot);
    device.endFrame();
  }
  state.counters["letGo"] = letGo;  // times its pixels had gone
}
BENCHMARK(BM_LargePictureComesBack)->Unit(benchmark::kMillisecond)->Iterations(5);

// A level load that shows it again: the slot freed and loaded anew.
void BM_LargePictureLoadedAgain(benchmark::State& state) {
  const std::string& path = largePicture().path;
  RenderDevice device;
  device.initDevice(RenderDevice::kBufferWidth, RenderDevice::kBufferHeight);
  int slot = path.empty() ? -1 : device.loadBitmap(path.c_str(), 800, 600);
  if (slot < 0) {
    state.SkipWithError("the picture did not load");
    return;
  }
  for (auto _ : state) {
    device.freeBitmap(slot);
    slot = device.loadBitmap(path.c_str(), 800, 600);
    device.drawBitmap(0, 0, slot);
    device.endFrame();
  }
}
BENCHMARK(BM_LargePictureLoadedAgain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
