// SDL keys to the virtual-key codes the game reads (used by the SDL back
// end; kept beside the shared code so that tests can check the table).
#pragma once

#include <SDL.h>

namespace sdlkeys {
// F10 and keys pressed with Alt held are system keys, as they are on the
// system the game was first written for: they belong to the window, not to
// the game, and are never queued (Alt+F4 must not switch the music track,
// Alt+letter must not type the letter). Alt together with Ctrl is how many
// keyboards give AltGr, which types.
bool isSystemKey(const SDL_Keysym& key);

// The virtual-key code to queue for a key press: 0 for system keys and for
// keys the game does not know.
int virtualKeyOf(const SDL_Keysym& key);
}
