// Console skins ("kvn-skin/*.skin") and game mods ("kvn-mission-extra/*.mod")
// as the main menu lists them: at most five of each, sorted by name.
#pragma once

#include "shell/MenuLines.h"

constexpr int kListedSkinsOrMods = 5;

// Fills out with the skins found (each name is its own help line). Returns
// the number found, 0 when there is none.
int listSkins(MenuLines& out);

// A skin's own console text colour: "kvn-skin/<skin>/textcolour.txt", three
// numbers 0 to 255 (red green blue). Returns 1 and fills rgb when the file
// holds them; 0 otherwise, rgb untouched (a broken file is logged).
int readSkinTextColour(const char* skin, int (&rgb)[3]);
// The same for the colour of the activity icon, "iconcolour.txt" (without
// it the icon pictures keep their own colours).
int readSkinIconColour(const char* skin, int (&rgb)[3]);

// The default campaign as the GAME MOD list offers it after the mods.
constexpr const char* kDefaultCampaignEntry = "Korvane";
constexpr const char* kDefaultCampaignHelp = "The main campaign";
constexpr const char* kDefaultCampaignFolder = "kvn-mission";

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

// Fills mods (capacity kListedSkinsOrMods + 1) and lines with the mods
// found, then the default campaign. Returns their number with it.
int listMods(ModInfo* mods, MenuLines& lines);
