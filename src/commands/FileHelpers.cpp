/*
 * Helpers that keep no state of their own and work on the session and level passed in; a change to
 * a file table or the connection reaches the completion words only when rebuildFileWords runs
 * again.
 */
#include "commands/FileHelpers.h"

#include <cstring>

#include "console/gvWindow.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

bool consoleIsConnected(const LevelSession& session) {
  return session.level.console.selectedHost != -1 && session.level.console.connected == 1;
}

bool isKvmlName(const char* name) { return std::strstr(name, ".kvml") != nullptr; }

int32_t lastLocalFile(const UGameLevelManager& level, const char* name) {
  for (int32_t i = level.localFileCount - 1; i >= 0; --i) {
    if (std::strcmp(level.localFiles[i].name, name) == 0) return i;
  }
  return -1;
}

void rebuildFileWords(LevelSession& session, UGameLevelManager& level) {
  WordList& words = level.commandLine.fileWords;
  words.clear();
  if (consoleIsConnected(session)) {
    const gvTargetHost& host = level.hosts[session.level.console.selectedHost];
    for (int32_t i = 0; i < host.fileCount; ++i) words.add(host.files[i].name);
  }
  for (int32_t i = 0; i < level.localFileCount; ++i) words.add(level.localFiles[i].name);
}

void removeFileAt(HostFile* files, int32_t& count, int32_t index) {
  // Also absorbs the -1 that lastLocalFile returns for a missing name.
  if (index < 0 || index >= count) return;
  // Order is kept: with count 4 and index 1, entries 2 and 3 move to 1 and 2, and slot 3 falls
  // outside the new count.
  for (int32_t i = index; i + 1 < count; ++i) files[i] = files[i + 1];
  --count;
}

void printListingLine(gvWindow& window, const HostFile& file) {
  window.print("\n-   %-20s - size : %4d Mb", file.name, file.size);
}
