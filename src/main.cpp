// The program: the game on the real (SDL) platform.
#include "engine/entryWindows.h"

// The entry reports 1 after a normal shutdown and 0 when the game window
// could not be created; the process exit status says the same the POSIX way.
int main() { return korvaneMain() == 1 ? 0 : 1; }
