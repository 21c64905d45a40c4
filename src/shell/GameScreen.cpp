/*
 * Holds the current screen; a reset touches only this variable, not gMenu.
 */
#include "shell/GameScreen.h"

Screen gScreen = Screen::Menu;

void resetScreen() { gScreen = Screen::Menu; }
