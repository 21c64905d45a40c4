// The program in a web page, the web platform's counterpart of main.cpp.
// The page unpacks the game folder into /game before this runs. The saved
// games come back from the browser's storage first; then the browser calls
// one pass of the game's main loop each animation frame, the same pass the
// desktop's loop makes.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "shell/GameMain.h"
#include "platform/web/web.h"

namespace {

// The page hears that the game has ended (result as korvaneMain's) once
// the saved files are in the browser's storage.
void tellTheEnd(int result) {
  web::flushSavedFiles();
  std::fflush(stdout);
  std::fflush(stderr);
  EM_ASM(
      {
        var result = $0;
        var end = function() {
          if (Module.onGameEnded) Module.onGameEnded(result);
        };
        if (Module.korvaneAfterSaves) Module.korvaneAfterSaves(end);
        else end();
      },
      result);
}

void animationFrame() {
  if (korvaneFrame() == 0) return;
  emscripten_cancel_main_loop();
  korvaneShutdown();  // the sound settings are written now
  tellTheEnd(1);
}

// The saved games are back: the game starts, its first frame at the next
// animation frame.
void startGame() {
  if (!korvaneStart()) {
    tellTheEnd(0);
    return;
  }
  emscripten_set_main_loop(animationFrame, 0, 0);
}

}  // namespace

int main() {
  if (::chdir("/game") != 0) {
    std::fprintf(stderr, "Korvane: the game folder /game is missing from the page's data.\n");
    return 1;
  }
  web::restoreSavedFiles(startGame);
  // The runtime lives on for the callbacks and the frames.
  emscripten_exit_with_live_runtime();
  return 0;
}
