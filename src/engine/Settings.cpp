/*
 * Keeps the settings in gSettings and saves the sound switches as text. A save goes through
 * writeFileAtomically; on failure it is logged and noteWriteProblem leaves a message in
 * gSettings.writeProblem, replacing any earlier one.
 */
#include "engine/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/AtomicWrite.h"
#include "engine/LogFile.h"
#include "platform/platform.h"

Settings gSettings;

void resetSettings() { gSettings = Settings{}; }

void noteWriteProblem(const char* file, int errorNumber) {
  std::snprintf(gSettings.writeProblem, sizeof gSettings.writeProblem, "%s could not be saved: %s.", file,
                std::strerror(errorNumber != 0 ? errorNumber : EIO));
}

int writeSettingsFile(const char* path, const char* text, const char* who) {
  const AtomicWriteResult result = writeFileAtomically(path, text, std::strlen(text));
  if (!result.ok()) {
    gShellLog.print("\nUEngine::%s() - failed to write %s", who, path);
    noteWriteProblem(path, result.error);
    return 0;
  }
  // The renamed file's folder entry (and, in a browser, its stored copy).
  platform::flushFolderToDisk(".");
  return 1;
}

int saveSoundSettings() {
  char text[160];
  // The two values come first, one per line, with the explanatory text after them. Even two
  // 11-character numbers leave the whole text well within 160 bytes.
  std::snprintf(text, sizeof text,
                "%d\n%d\n\n\n; First line 1 : music on / 0 : music off\n; Second line 1 : sfx on / 0 : sfx off",
                gSettings.musicOn, gSettings.sfxOn);
  return writeSettingsFile(kSoundSettingsFile, text, "saveSoundSettings");
}
