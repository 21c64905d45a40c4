#include "shell/ModsAndSkins.h"

#include <cstdio>
#include <cstring>

#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "platform/platform.h"
#include "shell/TextCopy.h"

int listSkins(MenuLines& out) {
  out.clear();
  platform::FolderEntry found[kListedSkinsOrMods];
  const int count = platform::listFolder("kvn-skin/*.skin", found, kListedSkinsOrMods);
  for (int i = 0; i < count; ++i) out.add(found[i].name, found[i].name);
  return out.count;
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
  readModLine(file, line);
  copyText(out.help, line);
  std::fclose(file);
  return 1;
}

namespace {

int readSkinColour(const char* skin, const char* fileName, int (&rgb)[3]) {
  char path[300];
  std::snprintf(path, sizeof path, "kvn-skin/%s/%s", skin, fileName);
  std::FILE* file = openTextFile(path);
  if (file == nullptr) return 0;
  int read[3] = {-1, -1, -1};
  const int count = std::fscanf(file, "%d %d %d", &read[0], &read[1], &read[2]);
  std::fclose(file);
  for (int i = 0; i < 3; ++i) {
    if (count != 3 || read[i] < 0 || read[i] > 255) {
      gShellLog.print("\nUEngine :: %s does not hold three colour values 0 to 255, not used.", path);
      return 0;
    }
  }
  for (int i = 0; i < 3; ++i) rgb[i] = read[i];
  return 1;
}

}  // namespace

int readSkinTextColour(const char* skin, int (&rgb)[3]) { return readSkinColour(skin, "textcolour.txt", rgb); }
int readSkinIconColour(const char* skin, int (&rgb)[3]) { return readSkinColour(skin, "iconcolour.txt", rgb); }

int listMods(ModInfo* mods, MenuLines& lines) {
  lines.clear();
  platform::FolderEntry found[kListedSkinsOrMods];
  const int count = platform::listFolder("kvn-mission-extra/*.mod", found, kListedSkinsOrMods);
  for (int i = 0; i < count; ++i) {
    char path[300] = "kvn-mission-extra/";
    appendText(path, found[i].name);
    readModFile(path, mods[i]);  // an unreadable file lists as an empty entry
    lines.add(mods[i].entry, mods[i].help);
  }
  // The way back to the campaign the game came with.
  mods[count] = ModInfo{};
  copyText(mods[count].entry, kDefaultCampaignEntry);
  copyText(mods[count].missionFolder, kDefaultCampaignFolder);
  copyText(mods[count].help, kDefaultCampaignHelp);
  lines.add(mods[count].entry, mods[count].help);
  return count + 1;
}
