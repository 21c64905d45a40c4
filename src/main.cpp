// The program: the game on the real (SDL) platform.
#include <cstdio>
#include <cstring>

#include "shell/GameMain.h"
#include "platform/platform.h"

namespace {

void usage() {
  std::printf(
      "usage: korvane [--window | --fullscreen] [--fill | --no-fill]\n"
      "  --window      play in a window (800x600 scaled by the largest whole number that fits)\n"
      "  --fullscreen  play on the whole screen\n"
      "  --fill        let the picture fill the screen at any scale (uneven pixels)\n"
      "  --no-fill     scale the picture by whole numbers only, with black bars (the default)\n"
      "Each choice is remembered for the next start; without them the game starts as it was\n"
      "left (Alt+Enter switches between a window and the full screen).\n");
}

}  // namespace

// The entry reports 1 after a normal shutdown and 0 when the game window
// could not be created. The process exit status says the same the POSIX
// way (0 for success), so that `make run` and scripts see a failed start
// as a failure and a normal end as success.
int main(int argc, char** argv) {
  int windowed = kWindowAsLeft;
  int fill = kWindowAsLeft;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      windowed = 1;
    } else if (std::strcmp(argv[i], "--fullscreen") == 0) {
      windowed = 0;
    } else if (std::strcmp(argv[i], "--fill") == 0) {
      fill = 1;
    } else if (std::strcmp(argv[i], "--no-fill") == 0) {
      fill = 0;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "korvane: unknown option '%s'\n", argv[i]);
      usage();
      return 2;
    }
  }
  // An installed game plays in the player's own folder; one started from a
  // game folder (build/game) plays where it was started.
  if (!enterGameFolder()) return 1;
  return korvaneMain(windowed, fill) == 1 ? 0 : 1;
}
