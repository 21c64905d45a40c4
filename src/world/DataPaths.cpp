/*
 * Joins folder and file names into relative paths and tests whether a path can be used. The
 * mission folder and skin name are read from gSettings on each call, but the level folder is kept
 * here, so setLevelFolder must run before levelPath or hostFilePath is used.
 */
#include "world/DataPaths.h"

#include <cstdio>

#include "platform/platform.h"
#include "engine/Settings.h"
#include "world/LevelRules.h"

DataPathState gDataPaths;

namespace {
// Long enough for four 255-character names and their slashes; a longer
// path is cut and then simply fails to open.
constexpr int kPathBytes = 1100;

// Passing null for %s is undefined, so it becomes an empty name and the built path ends in a
// slash.
const char* orEmpty(const char* s) { return s != nullptr ? s : ""; }
}  // namespace

void resetDataPaths() { gDataPaths = DataPathState{}; }

void setLevelFolder(const char* folder) {
  std::snprintf(gDataPaths.levelFolder, sizeof gDataPaths.levelFolder, "%s", orEmpty(folder));
}

const char* levelPath(const char* file) {
  static char path[kPathBytes];
  std::snprintf(path, sizeof path, "%s/%s/%s", gSettings.missionFolder, gDataPaths.levelFolder,
                orEmpty(file));
  return path;
}

const char* hostFilePath(const char* host, const char* file) {
  static char path[kPathBytes];
  std::snprintf(path, sizeof path, "%s/%s/%s/%s", gSettings.missionFolder, gDataPaths.levelFolder,
                orEmpty(host), orEmpty(file));
  return path;
}

const char* skinPath(const char* file) {
  static char path[kPathBytes];
  std::snprintf(path, sizeof path, "kvn-skin/%s/%s", gSettings.skinName, orEmpty(file));
  return path;
}

const char* missionPath(const char* file) {
  static char path[kPathBytes];
  std::snprintf(path, sizeof path, "%s/%s", gSettings.missionFolder, orEmpty(file));
  return path;
}

bool fileExists(const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  std::FILE* f = platform::openRegularFile(path, 0, nullptr);  // opened to see it can be read, not read
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

// Copy a levelPath result before passing it in, because the levelPath call here overwrites that
// buffer; a hostFilePath result can be passed directly.
bool levelFileUsable(const char* path) {
  char folder[kPathBytes];
  std::snprintf(folder, sizeof folder, "%s", levelPath(""));
  // The folder check comes first, so a path it turns down is not opened by fileExists.
  return checkLevelFile(path, folder) == LEVEL_FILE_OK && fileExists(path);
}
