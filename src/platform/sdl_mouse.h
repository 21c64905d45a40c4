// SDL mouse events as the window messages the engine reads (used by the
// SDL and web back ends).
#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace sdlmouse {

// Turns a mouse motion or button event into a message for a picture of
// width x height (positions outside it are pulled to its nearest edge);
// *buttons holds the MK_* flags of the buttons held and is updated by
// presses and releases. False for other events and buttons the game does
// not know.
bool translate(const SDL_Event& e, int width, int height, uint32_t* buttons, platform::Message* out);

}  // namespace sdlmouse
