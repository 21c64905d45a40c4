// The browser's clock: milliseconds since the page started the program,
// less the time the page was hidden. A hidden tab gets no frames; were the
// clock to run on meanwhile, the first frame back would hand the level all
// of that time at once (a trace running out before the crack it raced).
// So the game clock stands still while the page is hidden, as in a pause,
// and the window is told (MSG_HIDDEN) so that a running level waits paused.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

struct PageClock {
  double start = emscripten_get_now();
  double hiddenTotal = 0;   // ms the page was hidden, ended spells only
  double hiddenSince = -1;  // when the present spell began; -1 while shown
  bool watching = false;
};
PageClock gPage;

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  const double now = emscripten_get_now();
  if (e->hidden) {
    if (gPage.hiddenSince < 0) {
      gPage.hiddenSince = now;
      web::pageHidden();
    }
  } else if (gPage.hiddenSince >= 0) {
    gPage.hiddenTotal += now - gPage.hiddenSince;
    gPage.hiddenSince = -1;
  }
  return EM_FALSE;
}

void watchVisibility() {
  if (gPage.watching) return;
  gPage.watching = true;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
  EmscriptenVisibilityChangeEvent now{};
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden) {
    gPage.hiddenSince = emscripten_get_now();
  }
}

}  // namespace

namespace platform {

uint32_t wallClockMs() {
  watchVisibility();
  const double now = gPage.hiddenSince >= 0 ? gPage.hiddenSince : emscripten_get_now();
  return static_cast<uint32_t>(now - gPage.start - gPage.hiddenTotal);
}

// The game's frames never wait (the browser paces them), so a busy wait
// only spins, as on the desktop: a frame cannot give the browser time back
// before it returns.
void spinWait(int32_t) {}

}  // namespace platform
