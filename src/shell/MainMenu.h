// The main menu: one reusable list screen and the menu's own steps.
#pragma once

#include <cstddef>
#include <cstdint>

class UEngine;

// Draws one complete frame of a list (menu picture, mission folder, version
// tag, entries, the highlighted entry's help line) and takes one key. A
// list longer than the window's kMenuRows rows scrolls with the highlight,
// "^" and "v" at the right edge saying that more entries lie above or below.
// Returns the highlighted index on Enter, kMenuEscape on Escape, otherwise
// kMenuNothing. Up and Down move highlighted, wrapping at both ends.
int menuList(UEngine& engine, int count, const char* const* entries, const char* const* help,
             int32_t& highlighted);

// The same for a list of count entries of which only entries first to
// first + shown - 1 are at hand (entries[0] is entry first): the mod and
// skin lists read only what the window shows. highlighted counts from the
// list's start and must lie in the window.
int menuListWindow(UEngine& engine, int count, int first, int shown, const char* const* entries,
                   const char* const* help, int32_t& highlighted);
// The first entry a list of count entries shows with highlighted in view:
// the one shown first the frame before, moved no further than needed.
int menuListTop(int count, int highlighted);

// The key half of menuList, kept apart for the tests.
int menuListKey(UEngine& engine, int count, int32_t& highlighted, int32_t key);

// Where a list draws inside the menu picture's window: its rows start at
// x 560, the first at y 460, each next one 15 pixels lower, and the window
// holds kMenuRows of kMenuColumns characters (to x 777), with one column
// left for the scroll marks inside its frame at x 790.
constexpr int kMenuTextX = 560;
constexpr int kMenuFirstRowY = 460;
constexpr int kMenuRowHeight = 15;
constexpr int kMenuRows = 6;
constexpr int kMenuColumns = 31;
// Where the menu tells what went wrong: on the bottom row of the screen.
constexpr int kMenuNoticeX = 10;
constexpr int kMenuNoticeY = 585;

// Formats entry as the list draws it: "[+] entry<blanks to 17> [+]" when
// highlighted, " |  entry" otherwise. An entry too long for the window is
// cut, "..." at its end. A row break ('\n') in entry gives two rows (the
// second indented by four, the closing marker after it), joined by '\n'.
void formatMenuEntry(char* out, int size, const char* entry, bool highlighted);

// The delete list's question for the player name: "Enter again deletes
// NAME, Esc keeps it" wrapped into two rows that fit the window (a name too
// long for them is shortened, "..." after it).
void deleteQuestion(const char* name, char* out, size_t size);

// Starts a game with profile slot index slot (menu step "CONNECT").
void startGame(UEngine& engine, int slot);

// The rest of startGame for a new player, once the login screen took the
// name: the player saved at once, the level loaded, its intro shown.
void startNewPlayersGame(UEngine& engine);

// The login screen, where a new player types a name. open shows it with an
// empty name; step is one frame of it (the keys typed since the last one,
// the name with its blinking cursor) and returns 1 when Enter took a name,
// which is then in playerName and the screen closed; close frees its
// picture (a game that ends on it, and the tests).
void openLoginScreen(UEngine& engine);
int stepLoginScreen(UEngine& engine);
void closeLoginScreen();

// The login screen's name rules for one key: letters (lower-cased) and
// digits while the name is shorter than 9 characters, Backspace removes the
// last one. Returns 1 when the key was Enter and the name is not empty.
int applyLoginKey(char (&name)[16], int32_t key);
