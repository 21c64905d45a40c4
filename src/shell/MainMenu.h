// The main menu: one reusable list screen and the menu's own steps.
#pragma once

#include <cstdint>

class UEngine;

// Draws one complete frame of a list (menu picture, mission folder, version
// tag, entries, the highlighted entry's help line) and takes one key.
// Returns the highlighted index on Enter, kMenuEscape on Escape, otherwise
// kMenuNothing. Up and Down move highlighted, wrapping at both ends.
int menuList(UEngine& engine, int count, const char* const* entries, const char* const* help,
             int32_t& highlighted);

// The key half of menuList, kept apart for the tests.
int menuListKey(UEngine& engine, int count, int32_t& highlighted, int32_t key);

// Formats entry as the list draws it: "[+] entry<blanks to 17> [+]" when
// highlighted, " |  entry" otherwise.
void formatMenuEntry(char* out, int size, const char* entry, bool highlighted);
// Where a formatted menu line starts: x 560, or further left for a line
// that would run past the screen's right edge.
int menuLineX(const char* line);

// Starts a game with profile slot index slot (menu step "CONNECT").
void startGame(UEngine& engine, int slot);

// Lets a new player type a name (blocking, with its own frame loop) and
// stores it in playerName. Returns 1 with a name, 0 when the window was
// closed meanwhile (playerName unchanged).
int loginScreen(UEngine& engine);

// The login screen's name rules for one key: letters (lower-cased) and
// digits while the name is shorter than 9 characters, Backspace removes the
// last one. Returns 1 when the key was Enter and the name is not empty.
int applyLoginKey(char (&name)[16], int32_t key);
