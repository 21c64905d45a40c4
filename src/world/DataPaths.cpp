#include "world/DataPaths.h"

#include <sys/stat.h>

#include <cstdio>

#include "shell/Settings.h"

DataPathState gDataPaths;

namespace {
// Long enough for four 255-character names and their slashes; a longer
// path is cut and then simply fails to open.
constexpr int kPathBytes = 1100;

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
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) return false;
  // On this platform a folder opens for reading too; it is not a file.
  struct stat info {};
  const bool isFile = fstat(fileno(f), &info) == 0 && !S_ISDIR(info.st_mode);
  std::fclose(f);
  return isFile;
}
