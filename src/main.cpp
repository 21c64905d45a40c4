// The program: the game on the real (SDL) platform.
#include "engine/entryWindows.h"

// The entry reports 1 after a normal shutdown and 0 when the game window
// could not be created. The process exit status says the same the POSIX
// way (0 for success), so that `make run` and scripts see a failed start
// as a failure and a normal end as success.
int main() { return korvaneMain() == 1 ? 0 : 1; }
