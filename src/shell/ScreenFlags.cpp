/*
 * Holds the one set of screen flags; a reset leaves just the menu on.
 */
#include "shell/ScreenFlags.h"

ScreenFlags gScreen;

void resetScreenFlags() { gScreen = ScreenFlags{}; }
