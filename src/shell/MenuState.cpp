/*
 * Holds the shared menu state; a reset assigns a freshly initialised MenuState.
 */
#include "shell/MenuState.h"

MenuState gMenu;

void resetMenuState() { gMenu = MenuState{}; }
