// A web page runs no programs: the game's tools are not there, and every
// call says so (the job board tells the player it cannot be made).
#include "platform/platform.h"

namespace platform {

int runningProgram(char* /*out*/, int /*capacity*/) { return 0; }

int startTool(const char* /*name*/, const char* const* /*args*/) { return -1; }

int pollTool(int /*run*/) { return -1; }

int startToolBeside(const char* /*name*/, const char* const* /*args*/, char* outputPath, int outputCapacity) {
  if (outputPath != nullptr && outputCapacity > 0) outputPath[0] = '\0';
  return -1;
}

int finishTool(int /*run*/) { return -1; }

}  // namespace platform
