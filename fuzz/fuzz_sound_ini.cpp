// "KorvaneSound.ini", through the engine's start-up.
#include "EngineStartTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Also writes a fixed "Korvane.ini" and level list, so only the sound settings vary between
  // inputs.
  fuzz::engineStartInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::engineStartOneInput("KorvaneSound.ini", data, size);
}
