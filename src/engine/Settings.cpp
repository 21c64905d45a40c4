#include "engine/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/LogFile.h"
#include "platform/platform.h"

Settings gSettings;

void resetSettings() { gSettings = Settings{}; }

void noteWriteProblem(const char* file, int errorNumber) {
  std::snprintf(gSettings.writeProblem, sizeof gSettings.writeProblem, "%s could not be saved: %s.", file,
                std::strerror(errorNumber != 0 ? errorNumber : EIO));
}

int writeSettingsFile(const char* path, const char* text, const char* who) {
  // A fresh temporary file: a link or a FIFO planted beside the settings is
  // never written through, and a link at path is replaced by the file.
  char temporary[256];
  errno = 0;
  FILE* f = platform::createTemporaryFile(path, temporary, sizeof temporary);
  int error = 0;
  if (f == nullptr) {
    error = errno != 0 ? errno : EIO;
  } else {
    std::fputs(text, f);
    const bool written = std::fflush(f) == 0 && !std::ferror(f) && platform::flushFileToDisk(f) == 1;
    error = errno;
    const bool closed = std::fclose(f) == 0;
    if (!closed || !written) {
      if (errno != 0) error = errno;
      if (error == 0) error = EIO;
      std::remove(temporary);
    } else if (!platform::replaceWithTemporary(temporary, path)) {
      error = errno != 0 ? errno : EIO;
    } else {
      error = 0;
    }
  }
  if (error != 0) {
    gShellLog.print("\nUEngine::%s() - failed to write %s", who, path);
    noteWriteProblem(path, error);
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
