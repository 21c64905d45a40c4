#include "engine/Settings.h"

#include <cstdio>

#include "engine/LogFile.h"
#include "platform/platform.h"

Settings gSettings;

void resetSettings() { gSettings = Settings{}; }

int writeSettingsFile(const char* path, const char* text, const char* who) {
  char temporary[256];
  std::snprintf(temporary, sizeof temporary, "%s.tmp", path);
  FILE* f = std::fopen(temporary, "w");
  if (f == nullptr) {
    gShellLog.print("\nUEngine::%s() - failed to write %s", who, path);
    return 0;
  }
  std::fputs(text, f);
  const bool written = std::fflush(f) == 0 && !std::ferror(f) && platform::flushFileToDisk(f) == 1;
  if (std::fclose(f) != 0 || !written || std::rename(temporary, path) != 0) {
    std::remove(temporary);
    gShellLog.print("\nUEngine::%s() - failed to write %s", who, path);
    return 0;
  }
  // The renamed file's folder entry (and, in a browser, its stored copy).
  platform::flushFolderToDisk(".");
  return 1;
}

int saveSoundSettings() {
  char text[160];
  std::snprintf(text, sizeof text,
                "%d\n%d\n\n\n; First line 1 : music on / 0 : music off\n; Second line 1 : sfx on / 0 : sfx off",
                gSettings.musicOn, gSettings.sfxOn);
  return writeSettingsFile(kSoundSettingsFile, text, "saveSoundSettings");
}
