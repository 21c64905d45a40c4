// Copying one file into place through a fresh temporary file, shared by the
// installed game's refresh on every system (game_folder.cpp,
// windows/windows_game_folder.cpp). Only the files of platform/ include it.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Copies from to to (UTF-8 names) through a fresh temporary file (never one
// planted at its name), so that a copy broken off half-way never leaves half
// a file, gives the copy the source's modification time, and renames it over
// whatever stood at to, a link included. false, with "cannot copy FROM to
// TO: reason" in problem, when it could not.
bool copyFileIntoPlace(const char* from, const char* to, std::string* problem);

}  // namespace platform

namespace platform::os {

// Gives copy the modification time of source (both open): 0, or the errno.
int copyModifiedTime(std::FILE* source, std::FILE* copy);

}  // namespace platform::os
