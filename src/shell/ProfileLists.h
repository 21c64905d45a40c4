// The two lists of the five profile slots that the main menu shows: the
// player slots ("CONNECT") and the delete list ("REHASH"). Both are built
// anew every frame they are shown, from the profile files as read when a
// list was opened or the game last stored a file.
#pragma once

#include <cstdio>

#include "shell/MenuLines.h"

// Both write their progress lines when the list is opened or what it shows
// changes, not on every frame it is rebuilt.

// Entries "%s/[l:%d]" (name, level; a level outside the campaign shows as
// 0) with the help line "[level folder]", or "New/ID" with "connect...".
// Writes its progress lines to standard output.
void buildSlotList(MenuLines& out, int levelCount, const char* const* levelNames);

// Entries "%s :: [%d]" with "Press ENTER to delete this player.", or
// "unused" with "unused player slot.".
void buildDeleteList(MenuLines& out);

// Tests: forget what the lists showed, so the next build writes its lines.
void resetProfileListEcho();

// Where the slot list's progress lines go: standard output unless a program
// that runs the game (the scripted player) wants them elsewhere; null
// drops them.
void setProfileListOutput(std::FILE* out);
