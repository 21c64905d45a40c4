// How the SDL window shows the picture, chosen once when the window is
// made: through SDL's accelerated renderer where a real graphics processor
// draws it, or straight into the window's own surface (the X11 shared
// memory image, no OpenGL at all) where OpenGL would only be a software
// rasteriser: there every present copies just the parts of the picture
// that changed, scaled by hand.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdlpresent {

// Chooses the path for window. Returns 1 for the window surface (then no
// renderer is needed), 0 for a renderer; a renderer the choice had to make
// to look at OpenGL is left in *renderer for the caller to use.
int choose(SDL_Window* window, SDL_Renderer** renderer);
// 1 once the window surface path was chosen.
int active();
// Which path was chosen and why, for the log.
const char* description();
// Asked to fill the screen, the picture is scaled by fractions too.
void setFill(int fill);

// Shows pixels (width x height) in the window surface; shown holds the
// picture presented last (redraw: none is on the screen, draw it whole).
// 0 with the reason in error on failure.
int present(SDL_Window* window, const uint32_t* pixels, const uint32_t* shown, int width, int height, int redraw,
            char* error, int errorCapacity);

// Maps a mouse event's window position to the picture's pixels, as the
// renderer's logical size does on the other path.
void mapMouse(SDL_Window* window, int width, int height, SDL_Event* e);

// With KORVANE_FRAME_GAPS naming a file, appends to it once a second the
// wall-clock time (milliseconds since 1970), the longest time between two
// frames in that second (microseconds), and the time the presents of that
// second took together (microseconds) and how many there were, for
// scripts/measure-game. Called once per frame with the time its present
// took, negative for a frame that presented nothing.
void noteFrame(int64_t presentUs);

}  // namespace sdlpresent
