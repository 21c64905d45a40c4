// Filling the player's game folder from the game's data, shared by the
// installed game on every system (game_folder.cpp,
// windows/windows_game_folder.cpp): the walk, what is copied again and what
// is left to the player. Each system gives only how its names are told
// apart (the os:: calls). Only the files of platform/ include it.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Copies into user every data file missing there or different from the
// data's, the player's settings only while the player has none, never what
// the game writes itself; a link in user where a data folder belongs is not
// followed. "" when it is done, else what went wrong, for the player.
std::string fillFolderFromData(const std::filesystem::path& data, const std::filesystem::path& user);

}  // namespace platform

namespace platform::os {

// The first name of a data path (relative to the data folder) names what the
// game writes (the profiles, the log, the window choice): never copied.
bool writtenByTheGame(const std::filesystem::path& topName);
// ... names one of the player's settings: copied only when missing.
bool playersSetting(const std::filesystem::path& topName);
// A data file that stays where it is (Windows: the programs).
bool notCopied(const std::filesystem::path& relative);
// Whether path is a link (a junction on Windows), whatever it leads to.
bool linkAt(const std::filesystem::path& path);
// path as the player reads it (UTF-8).
std::string shownName(const std::filesystem::path& path);

}  // namespace platform::os
