// Console skins ("kvn-skin/*.skin") and game mods ("kvn-mission-extra/*.mod")
// as the main menu lists them: sorted by name, scrolled through a window of
// MenuLines::kCapacity rows.
#pragma once

#include "platform/platform.h"
#include "shell/MenuLines.h"

// More skins or mods than a player collects; a folder holding more offers
// the first ones by name (and says so in the log).
constexpr int kMaxListedSkinsOrMods = 256;

// The names a list offers, sorted by name.
struct FoundFiles {
  int count = 0;
  platform::FolderEntry entries[kMaxListedSkinsOrMods];
};

// The skins that can be chosen: the names of "kvn-skin/*.skin", without
// those that "Korvane.ini" could not give back (a blank in the name, or
// more than the 127 characters of skinName). Returns their number.
int findSkins(FoundFiles& out);
// The mod files of "kvn-mission-extra/*.mod". Returns their number.
int findMods(FoundFiles& out);

// The skin list's rows from skin first on (each name is its own help line).
void skinLines(const FoundFiles& skins, int first, MenuLines& out);

// Finds the skins and fills out with those from first on. Returns the
// number found, 0 when there is none.
int listSkins(MenuLines& out, int first = 0);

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
  bool folderCut = false;       // the folder line was longer than missionFolder holds
};

// Reads one mod file. Each line loses only its line break (and a carriage
// return before it); a missing line reads as empty. Returns 0 when the file
// cannot be opened.
int readModFile(const char* path, ModInfo& out);

// The mod list holds the mods found, then the default campaign. Fills mods
// (capacity MenuLines::kCapacity) and lines with its entries from first on,
// reading only the mod files shown.
void modLines(const FoundFiles& found, int first, ModInfo* mods, MenuLines& lines);

// Finds the mods and fills mods and lines from entry first on. Returns the
// number of entries, the default campaign included.
int listMods(ModInfo* mods, MenuLines& lines, int first = 0);
