#include "engine/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

Settings gSettings;

void resetSettings() { gSettings = Settings{}; }

void noteWriteProblem(const char* file, int errorNumber) {
  std::snprintf(gSettings.writeProblem, sizeof gSettings.writeProblem, "%s could not be saved: %s.", file,
                std::strerror(errorNumber != 0 ? errorNumber : EIO));
}
