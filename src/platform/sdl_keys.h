// SDL keys to the virtual-key codes the game reads (used by the SDL back
// end; kept beside the shared code so that tests can check the table).
#pragma once

#include <SDL.h>

namespace sdlkeys {
// The virtual-key code of a key press, 0 for keys the game does not know.
int virtualKeyOf(const SDL_Keysym& key);
}
