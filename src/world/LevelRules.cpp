/*
 * Judges names by their text alone and paths by what the platform reports on disk. checkLevelFile
 * settles a path's kind first and its place second. For the place it uses the folder already
 * resolved by the innermost live LevelFolderScope if the folder texts match, and otherwise has the
 * folder resolved again. Scopes are chained through outer from one global pointer, so they must be
 * destroyed in reverse order of creation.
 */
#include "world/LevelRules.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

bool hostNameAcceptable(const char* name) {
  return name != nullptr && name[0] != '\0' && std::strchr(name, '/') == nullptr &&
         std::strchr(name, '\\') == nullptr && std::strstr(name, "..") == nullptr;
}

bool levelNameAcceptable(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '/' || name[0] == '\\') return false;
  const bool letter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
  if (letter && name[1] == ':') return false;  // "C:..." is absolute where drive letters exist
  const char* part = name;
  while (true) {
    const char* end = part;
    while (*end != '\0' && *end != '/' && *end != '\\') ++end;
    // Only a whole part of two dots is refused: "a/../b" fails at its second part, while "a..b"
    // passes here but not in hostNameAcceptable.
    if (end - part == 2 && part[0] == '.' && part[1] == '.') return false;
    if (*end == '\0') return true;
    part = end + 1;
  }
}

bool levelFolderLeavesCampaign(const char* missionFolder, const char* name) {
  if (missionFolder == nullptr || name == nullptr) return false;
  char folder[1100];
  const int n = std::snprintf(folder, sizeof folder, "%s/%s", missionFolder, name);
  if (n < 0 || static_cast<size_t>(n) >= sizeof folder) return false;
  return platform::pathKind(folder) == platform::PATH_FOLDER && !platform::pathInsideFolder(folder, missionFolder);
}

bool messagePathStaysInLevel(const char* word) {
  if (word == nullptr) return false;
  int depth = 1;  // inside "pm", one folder below the level folder
  const char* part = word;
  while (true) {
    const char* end = std::strchr(part, '/');
    const size_t length = end != nullptr ? static_cast<size_t>(end - part) : std::strlen(part);
    if (length == 2 && part[0] == '.' && part[1] == '.') {
      // Must fail at once, as later parts could hide the climb: "../../x/y" goes 1, 0, -1 and
      // stops here, though it would end at 1.
      if (--depth < 0) return false;
    } else if (length > 0 && !(length == 1 && part[0] == '.')) {
      // Empty and "." parts leave the depth alone, so "a//./b" ends at 3.
      ++depth;
    }
    if (end == nullptr) break;
    part = end + 1;
  }
  return depth > 0;  // 0 would name the level folder itself
}

namespace {
const LevelFolderScope* gInnermostScope = nullptr;
}  // namespace

LevelFolderScope::LevelFolderScope(const char* levelFolder) : outer(gInnermostScope) {
  // A text over 1023 characters is cut, no longer equals the caller's, and so leaves
  // checkLevelFile to resolve the folder for each file.
  std::snprintf(folder, sizeof folder, "%s", levelFolder != nullptr ? levelFolder : "");
  resolvedOk = platform::resolvePath(folder, resolved, sizeof resolved);
  gInnermostScope = this;
}

LevelFolderScope::~LevelFolderScope() { gInnermostScope = outer; }

LevelFileCheck checkLevelFile(const char* path, const char* levelFolder) {
  switch (platform::pathKind(path)) {
    case platform::PATH_MISSING: return LEVEL_FILE_MISSING;
    case platform::PATH_REGULAR: break;
    default: return LEVEL_FILE_NOT_REGULAR;
  }
  const LevelFolderScope* scope = gInnermostScope;
  // Compared as text: another spelling of the same folder misses the scope and takes the slower
  // call below.
  if (scope != nullptr && levelFolder != nullptr && std::strcmp(scope->folder, levelFolder) == 0) {
    // A folder that could not be resolved holds nothing.
    return scope->resolvedOk && platform::pathInsideResolvedFolder(path, scope->resolved) ? LEVEL_FILE_OK
                                                                                       : LEVEL_FILE_OUTSIDE;
  }
  return platform::pathInsideFolder(path, levelFolder) ? LEVEL_FILE_OK : LEVEL_FILE_OUTSIDE;
}

const char* levelFileProblem(LevelFileCheck check) {
  switch (check) {
    case LEVEL_FILE_OK: return "";
    case LEVEL_FILE_MISSING: return "missing";
    case LEVEL_FILE_NOT_REGULAR: return "not a regular file";
    case LEVEL_FILE_OUTSIDE: return "leads outside the level folder";
  }
  return "";
}
