// Whether a window manager runs on the X display SDL uses. Without one,
// SDL's full-screen flag makes window creation (and every switch to the
// full screen) wait about a tenth of a second for an answer that never
// comes, as on a bare virtual display.
#pragma once

namespace sdlwm {

enum class Manager { Unknown, None, Running };

// Asked of the X server itself (the _NET_SUPPORTING_WM_CHECK window that
// window managers keep on the root window); Unknown on any other video
// driver than x11 or when libX11 cannot be reached. SDL's video must be
// started.
Manager windowManager();

}  // namespace sdlwm
