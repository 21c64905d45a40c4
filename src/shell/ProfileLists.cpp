#include "shell/ProfileLists.h"

#include <cstdio>

#include "engine/LogFile.h"
#include "shell/ProfileFile.h"

namespace {

// Reads the used flag and, when it is exactly 1, the name and the level.
// Returns 1 for a used slot. A file that cannot be opened counts as empty.
int readSlotHeader(std::FILE* file, char (&name)[128], int32_t* level) {
  if (file == nullptr) return 0;
  int32_t used = 0;
  if (std::fscanf(file, "%d", &used) != 1 || used != 1) return 0;
  if (std::fscanf(file, "%127s", name) != 1) name[0] = '\0';
  if (std::fscanf(file, "%d", level) != 1) *level = 0;
  return 1;
}

}  // namespace

void buildSlotList(MenuLines& out, int levelCount, const char* const* levelNames) {
  out.clear();
  std::fputs("\nUEngine::doGameMenu() - load player list.", stdout);
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    std::printf("\nUEngine::doGameMenu() - reading slot : [%d].", slot + 1);
    char path[64];
    profilePath(slot, path, sizeof path);
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) gShellLog.print("\nUEngine::doGameMenu() - failed to open %s ", path);

    char name[128] = {};
    int32_t level = 0;
    if (readSlotHeader(file, name, &level)) {
      if (level < 0 || level >= levelCount) level = 0;
      char entry[160];
      char help[300];
      std::snprintf(entry, sizeof entry, "%s/[l:%d]", name, level);
      const char* folder = level < levelCount && levelNames != nullptr ? levelNames[level] : "";
      std::snprintf(help, sizeof help, "[%s]", folder);
      out.add(entry, help);
    } else {
      out.add("New/ID", "connect...");
    }
    if (file != nullptr) std::fclose(file);
  }
  std::fputs("\nUEngine::doGameMenu() - select slot.", stdout);
  std::fflush(stdout);
}

void buildDeleteList(MenuLines& out) {
  out.clear();
  gShellLog.write("\nUEngine::doGameMenu() - Delete player selected.");
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    gShellLog.print("\nUEngine::doGameMenu() - loading player %d ", slot + 1);
    char path[64];
    profilePath(slot, path, sizeof path);
    std::FILE* file = std::fopen(path, "r");
    char name[128] = {};
    int32_t level = 0;
    if (readSlotHeader(file, name, &level)) {
      char entry[160];
      std::snprintf(entry, sizeof entry, "%s :: [%d]", name, level);
      out.add(entry, "Press ENTER to delete this player.");
    } else {
      out.add("unused", "unused player slot.");
    }
    if (file != nullptr) std::fclose(file);
  }
  gShellLog.write("\nUEngine::doGameMenu() - selecting player to delete");
}
