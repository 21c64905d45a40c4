// The program: the game on the real (SDL) platform.
#include "engine/entryWindows.h"

// The entry's result is the exit status, as the game has always reported
// it: 1 after a normal shutdown, 0 when the game window could not be
// created.
int main() { return korvaneMain(); }
