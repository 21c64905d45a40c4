// The program in a web page, the web platform's counterpart of main.cpp.
// The page unpacks the game folder into /game before this runs; saved games
// come back from the browser's storage, then the game runs as it does on
// the desktop.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "shell/GameMain.h"
#include "platform/web/web.h"

int main() {
  if (::chdir("/game") != 0) {
    std::fprintf(stderr, "Korvane: the game folder /game is missing from the page's data.\n");
    return 1;
  }
  web::restoreSavedFiles();
  const int result = korvaneMain();
  // The sound settings are written at shutdown.
  web::flushSavedFiles();
  EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, result);
  return result == 1 ? 0 : 1;
}
