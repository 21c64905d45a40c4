// The checks, one function per kind of folder or file. Paths are relative
// to the working directory (see Report.h for how they are shown).
#pragma once

#include <string>

namespace check {

// A campaign: "LevelList.txt" and every level it names.
void checkCampaign(const std::string& missionFolder);
// One level folder of a campaign; referrer and line name the LevelList.txt
// line that lists it.
void checkLevel(const std::string& missionFolder, const std::string& level, const std::string& referrer,
                int referrerLine);
// A mod description file and the campaign it points at. The mod's mission
// folder is a path from the game folder, which must be the working
// directory.
void checkModFile(const std::string& modFile);
// Every picture of one console skin (a folder in "kvn-skin").
void checkSkin(const std::string& skinFolder);
// "Korvane.ini" of a game folder (the working directory); returns the
// mission folder it names ("kvn-mission" without the file).
std::string checkSettings();
// The music playlist "kvn-music/kvnplaylist.txt" and its tracks.
void checkPlaylist();

}  // namespace check
