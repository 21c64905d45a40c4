// Console skins ("kvn-skin/*.skin") and game mods ("kvn-mission-extra/*.mod")
// as the main menu lists them: at most five of each, sorted by name.
#pragma once

#include "shell/MenuLines.h"

constexpr int kListedSkinsOrMods = 5;

// Fills out with the skins found (each name is its own help line). Returns
// the number found, 0 when there is none.
int listSkins(MenuLines& out);

// One mod description file: three lines, the name, the mod's mission
// folder and a short description.
struct ModInfo {
  char entry[16] = {};          // the name, cut to 15 characters
  char missionFolder[128] = {}; // the folder, as a path from the game folder
  char help[20] = {};           // the description, cut to 19 characters
};

// Reads one mod file. Each line loses only its line break (and a carriage
// return before it); a missing line reads as empty. Returns 0 when the file
// cannot be opened.
int readModFile(const char* path, ModInfo& out);

// Fills mods (capacity kListedSkinsOrMods) and lines with the mods found.
// Returns their number.
int listMods(ModInfo* mods, MenuLines& lines);
