#include "shell/ProfileLists.h"

#include <cstdio>
#include <cstring>

#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "platform/platform.h"
#include "shell/ProfileFile.h"
#include "engine/Settings.h"

namespace {

// The lists are rebuilt from the disk every frame they are shown, and with
// no frame cap their progress lines would grow the log (and standard
// output) by hundreds of lines a second for as long as a list stays open.
// So the lines are written when a list is opened (it was not built in the
// last second) and whenever what it shows changes, not on every frame.
struct ListEcho {
  bool built = false;
  uint32_t lastBuildMs = 0;
  MenuLines shown;
};
ListEcho slotEcho, deleteEcho;
std::FILE* listOutput = stdout;
constexpr uint32_t kReopenedAfterMs = 1000;

bool sameLines(const MenuLines& a, const MenuLines& b) {
  if (a.count != b.count) return false;
  for (int i = 0; i < a.count; ++i) {
    if (std::strcmp(a.entries[i], b.entries[i]) != 0 || std::strcmp(a.help[i], b.help[i]) != 0) return false;
  }
  return true;
}

// True when this build's lines are to be written; remembers what was built.
bool announce(ListEcho& echo, const MenuLines& lines) {
  const uint32_t now = platform::wallClockMs();
  const bool fresh = !echo.built || now - echo.lastBuildMs > kReopenedAfterMs || !sameLines(echo.shown, lines);
  echo.built = true;
  echo.lastBuildMs = now;
  echo.shown = lines;
  return fresh;
}

// Collects one build's progress lines so they can be written, or not, once
// the list is known.
struct LineBuffer {
  char text[2048] = {};
  int used = 0;
  void add(const char* line) {
    const int n = std::snprintf(text + used, sizeof text - static_cast<size_t>(used), "%s", line);
    if (n > 0) used = used + n < static_cast<int>(sizeof text) ? used + n : static_cast<int>(sizeof text) - 1;
  }
};

// Reads the used flag and, when it is exactly 1, the name and the level.
// Returns 1 for a used slot. A file that cannot be opened counts as empty.
int readSlotHeader(std::FILE* file, char (&name)[128], int32_t* level) {
  if (file == nullptr) return 0;
  int32_t used = 0;
  if (!readInt32(file, &used) || used != 1) return 0;
  if (std::fscanf(file, "%127s", name) != 1) name[0] = '\0';
  if (!readInt32(file, level)) *level = 0;
  return 1;
}

// What both lists show of the five profile files. The lists are built in
// every frame they are shown, but the files are read only when a list is
// opened (neither was built in the last second) and after the game stored a
// file (a profile saved or emptied).
struct SlotHeader {
  int opened = 0;  // the file could be opened
  const char* note = "";  // why not, as openTextFile says
  int used = 0;
  char name[128] = {};
  int32_t level = 0;
};
struct SlotHeaders {
  bool read = false;
  char folder[kProfileFolderSize] = {};  // the campaign's profile folder they were read from
  uint32_t storedAtRead = 0;
  uint32_t lastUseMs = 0;
  SlotHeader slots[kProfileSlots];
};
SlotHeaders headers;

const SlotHeader* slotHeaders() {
  const uint32_t now = platform::wallClockMs();
  char folder[kProfileFolderSize];
  profileFolderOf(gSettings.missionFolder, folder, sizeof folder);  // another mod: other files
  if (!headers.read || headers.storedAtRead != filesStored() || now - headers.lastUseMs > kReopenedAfterMs ||
      std::strcmp(headers.folder, folder) != 0) {
    for (int slot = 0; slot < kProfileSlots; ++slot) {
      SlotHeader& header = headers.slots[slot];
      header = SlotHeader{};
      char path[kProfilePathSize];
      profileReadPath(slot, path, sizeof path);
      std::FILE* file = openTextFile(path, &header.note);
      header.opened = file != nullptr;
      header.used = readSlotHeader(file, header.name, &header.level);
      if (file != nullptr) std::fclose(file);
    }
    headers.read = true;
    std::memcpy(headers.folder, folder, sizeof folder);
    headers.storedAtRead = filesStored();
  }
  headers.lastUseMs = now;
  return headers.slots;
}

}  // namespace

void buildSlotList(MenuLines& out, int levelCount, const char* const* levelNames) {
  out.clear();
  const SlotHeader* slots = slotHeaders();
  LineBuffer progress, failures;
  progress.add("\nUEngine::doGameMenu() - load player list.");
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    char line[128];
    std::snprintf(line, sizeof line, "\nUEngine::doGameMenu() - reading slot : [%d].", slot + 1);
    progress.add(line);
    const SlotHeader& header = slots[slot];
    if (!header.opened) {
      char path[kProfilePathSize];
      profileReadPath(slot, path, sizeof path);
      char failure[kProfilePathSize + 128];
      std::snprintf(failure, sizeof failure, "\nUEngine::doGameMenu() - failed to open %s %s", path, header.note);
      failures.add(failure);
    }

    const char* name = header.name;
    int32_t level = header.level;
    if (header.used) {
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
  }
  progress.add("\nUEngine::doGameMenu() - select slot.");
  if (!announce(slotEcho, out)) return;
  if (listOutput != nullptr) {
    std::fputs(progress.text, listOutput);
    std::fflush(listOutput);
  }
  gShellLog.write(failures.text);
}

void buildDeleteList(MenuLines& out) {
  out.clear();
  const SlotHeader* slots = slotHeaders();
  LineBuffer log;
  log.add("\nUEngine::doGameMenu() - Delete player selected.");
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    char line[128];
    std::snprintf(line, sizeof line, "\nUEngine::doGameMenu() - loading player %d ", slot + 1);
    log.add(line);
    const SlotHeader& header = slots[slot];
    if (header.used) {
      char entry[160];
      std::snprintf(entry, sizeof entry, "%s :: [%d]", header.name, header.level);
      out.add(entry, "Press ENTER to delete this player.");
    } else {
      out.add("unused", "unused player slot.");
    }
  }
  log.add("\nUEngine::doGameMenu() - selecting player to delete");
  if (announce(deleteEcho, out)) gShellLog.write(log.text);
}

void setProfileListOutput(std::FILE* out) { listOutput = out; }

void resetProfileListEcho() {
  slotEcho = ListEcho{};
  deleteEcho = ListEcho{};
  headers = SlotHeaders{};
}
