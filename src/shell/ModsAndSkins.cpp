#include "shell/ModsAndSkins.h"

#include <cstdio>
#include <cstring>

#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "platform/platform.h"
#include "shell/TextCopy.h"

namespace {

// Lists pattern into out; a folder fuller than the list says so once.
int findFiles(const char* pattern, FoundFiles& out, bool& told) {
  out.count = platform::listFolder(pattern, out.entries, kMaxListedSkinsOrMods);
  if (out.count < kMaxListedSkinsOrMods) {
    told = false;
  } else if (!told) {
    told = true;
    gShellLog.print("\nUEngine :: %s: the list offers the first %d by name.", pattern, kMaxListedSkinsOrMods);
  }
  return out.count;
}

bool holdsBlank(const char* name) {
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c == ' ' || (*c >= '\t' && *c <= '\r')) return true;
  }
  return false;
}

}  // namespace

int findSkins(FoundFiles& out) {
  static bool told = false;
  findFiles("kvn-skin/*.skin", out, told);
  // "Korvane.ini" keeps the skin as one word of at most 127 characters.
  int kept = 0;
  for (int i = 0; i < out.count; ++i) {
    const char* name = out.entries[i].name;
    if (holdsBlank(name) || std::strlen(name) > 127) continue;
    if (kept != i) out.entries[kept] = out.entries[i];
    ++kept;
  }
  out.count = kept;
  return kept;
}

int findMods(FoundFiles& out) {
  static bool told = false;
  return findFiles("kvn-mission-extra/*.mod", out, told);
}

void skinLines(const FoundFiles& skins, int first, MenuLines& out) {
  out.clear();
  for (int i = first < 0 ? 0 : first; i < skins.count && out.count < MenuLines::kCapacity; ++i) {
    out.add(skins.entries[i].name, skins.entries[i].name);
  }
}

int listSkins(MenuLines& out, int first) {
  static FoundFiles found;
  findSkins(found);
  skinLines(found, first, out);
  return found.count;
}

namespace {

// Reads one line of at most 255 characters into line (256 bytes). The rest
// of a longer line is skipped, so it never spills into the next field. Only
// a trailing line break, and a carriage return before it, are removed.
void readModLine(std::FILE* file, char (&line)[256]) {
  line[0] = '\0';
  if (std::fgets(line, sizeof line, file) == nullptr) {
    line[0] = '\0';
    return;
  }
  size_t length = std::strlen(line);
  if (length > 0 && line[length - 1] == '\n') {
    line[--length] = '\0';
    if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
  } else if (length == sizeof line - 1) {
    int c;
    do c = std::fgetc(file);
    while (c != '\n' && c != EOF);
  }
}


}  // namespace

int readModFile(const char* path, ModInfo& out) {
  out = ModInfo{};
  std::FILE* file = openTextFile(path);  // a FIFO among the mods never blocks the menu
  if (file == nullptr) return 0;
  char line[256];
  readModLine(file, line);
  copyText(out.entry, line);
  readModLine(file, line);
  copyText(out.missionFolder, line);
  out.folderCut = std::strlen(line) >= sizeof out.missionFolder;
  readModLine(file, line);
  copyText(out.help, line);
  std::fclose(file);
  return 1;
}

namespace {

int readSkinColour(const char* skin, const char* fileName, int (&rgb)[3]) {
  char path[300];
  std::snprintf(path, sizeof path, "kvn-skin/%s/%s", skin, fileName);
  // A skin is shared like a mod: a FIFO or a device in its place must not
  // hang the start.
  const char* note = "";
  std::FILE* file = openTextFile(path, &note);
  if (file == nullptr) {
    if (note[0] != '\0') gShellLog.print("\nUEngine :: %s is not a regular file, not used.", path);
    return 0;
  }
  int64_t read[3] = {-1, -1, -1};
  int count = 0;
  while (count < 3 && readNumber(file, &read[count]) != NumberScan::NotANumber) ++count;
  std::fclose(file);
  for (int i = 0; i < 3; ++i) {
    if (count != 3 || read[i] < 0 || read[i] > 255) {
      gShellLog.print("\nUEngine :: %s does not hold three colour values 0 to 255, not used.", path);
      return 0;
    }
  }
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<int>(read[i]);
  return 1;
}

}  // namespace

int readSkinTextColour(const char* skin, int (&rgb)[3]) { return readSkinColour(skin, "textcolour.txt", rgb); }
int readSkinIconColour(const char* skin, int (&rgb)[3]) { return readSkinColour(skin, "iconcolour.txt", rgb); }

void modLines(const FoundFiles& found, int first, ModInfo* mods, MenuLines& lines) {
  lines.clear();
  for (int i = first < 0 ? 0 : first; i <= found.count && lines.count < MenuLines::kCapacity; ++i) {
    ModInfo& mod = mods[lines.count];
    if (i < found.count) {
      char path[300] = "kvn-mission-extra/";
      appendText(path, found.entries[i].name);
      readModFile(path, mod);  // an unreadable file lists as an empty entry
    } else {
      // The way back to the campaign the game came with.
      mod = ModInfo{};
      copyText(mod.entry, kDefaultCampaignEntry);
      copyText(mod.missionFolder, kDefaultCampaignFolder);
      copyText(mod.help, kDefaultCampaignHelp);
    }
    lines.add(mod.entry, mod.help);
  }
}

int listMods(ModInfo* mods, MenuLines& lines, int first) {
  static FoundFiles found;
  findMods(found);
  modLines(found, first, mods, lines);
  return found.count + 1;
}
