// The main menu: the main list of six entries and its sub-lists (player
// slots, deleting a player, console skins, game mods), and starting a game.
#include "shell/MainMenu.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/gvWindow.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "graphics/RenderDevice.h"
#include "shell/MenuLines.h"
#include "shell/MenuState.h"
#include "shell/ModsAndSkins.h"
#include "shell/PlayerProfile.h"
#include "shell/ProcessState.h"
#include "shell/ProfileFile.h"
#include "shell/ProfileLists.h"
#include "shell/ResultScreens.h"
#include "shell/GameScreen.h"
#include "engine/Settings.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"
#include "sound/gvSound.h"
#include "world/UGameLevelManager.h"

namespace {

// "Korvane.ini" keeps the mission folder as one word: a folder with a blank
// would come back as another one at the next start.
bool holdsBlank(const char* folder) {
  for (const char* c = folder; *c != '\0'; ++c) {
    if (*c == ' ' || (*c >= '\t' && *c <= '\r')) return true;
  }
  return false;
}

__attribute__((format(printf, 1, 2))) void tell(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(gMenu.notice, sizeof gMenu.notice, format, args);
  va_end(args);
}

constexpr int kMainCount = 6;
const char* const kMainEntries[kMainCount] = {"CONNECT",  "REHASH",  "CONSOLE SKIN",
                                              "GAME MOD", "CREDITS", "EXIT"};
const char* const kMainHelp[kMainCount] = {"Start the game ",      "Delete a player profile",
                                           "Select console skin.", "Select game mod.",
                                           "Game credits.",        "Exit to system"};

void runMainList(UEngine& engine) {
  if (gMenu.menuState == MENU_MAIN_AGAIN) gMenu.menuState = MENU_MAIN;
  if (gMenu.menuState == MENU_MAIN) {
    gMenu.menuState = menuList(engine, kMainCount, kMainEntries, kMainHelp, gMenu.mainChoice);
  }
}

void runSlotList(UEngine& engine) {
  MenuLines lines;
  const char* names[UEngine::kMaxLevels] = {};
  for (int i = 0; i < UEngine::kMaxLevels; ++i) names[i] = engine.levelNames[i];
  const int count = engine.levelCount < UEngine::kMaxLevels ? engine.levelCount : UEngine::kMaxLevels;
  buildSlotList(lines, count, names);
  const int chosen = menuList(engine, lines.count, lines.entryList(), lines.helpList(), gMenu.listChoice);
  if (chosen == kMenuEscape) {
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
  } else if (chosen >= 0) {
    startGame(engine, chosen);
  }
}

// The player's name in a delete-list entry ("name :: [level]").
void entryName(const char* entry, char (&name)[128]) {
  const char* end = std::strstr(entry, " :: ");
  const size_t length = end != nullptr ? static_cast<size_t>(end - entry) : std::strlen(entry);
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(length < sizeof name ? length : sizeof name - 1), entry);
}

void deleteSlot(int slot, const char* name) {
  gMenu.deleteAsked = -1;
  gMenu.profileSlot = slot;
  gMenu.menuState = MENU_MAIN;
  gMenu.listChoice = 0;
  int error = 0;
  if (!clearProfile(slot, &error)) tell("%s could not be deleted: %s.", name, std::strerror(error));
}

void runDeleteList(UEngine& engine) {
  MenuLines lines;
  buildDeleteList(lines);
  // A player is deleted only by a second Enter: the first one turns the
  // slot's line into the question, and nothing is written until then.
  const int asked = gMenu.deleteAsked >= 0 && gMenu.deleteAsked < lines.count ? gMenu.deleteAsked : -1;
  char name[128] = "";
  if (asked >= 0) {
    entryName(lines.entries[asked], name);
    deleteQuestion(name, lines.entries[asked], sizeof lines.entries[asked]);
    gMenu.listChoice = asked;
  }
  const int chosen = menuList(engine, lines.count, lines.entryList(), lines.helpList(), gMenu.listChoice);
  if (asked >= 0) {
    if (chosen >= 0) {
      deleteSlot(chosen, name);
    } else if (chosen == kMenuEscape || gMenu.listChoice != asked) {
      gMenu.deleteAsked = -1;  // kept; the list stays open
    }
    return;
  }
  if (chosen == kMenuEscape) {
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
  } else if (chosen >= 0 && std::strcmp(lines.entries[chosen], "unused") != 0) {
    gMenu.deleteAsked = chosen;
  } else if (chosen >= 0) {
    deleteSlot(chosen, "The unused slot");  // it holds nothing to lose
  }
}

// What the skin or the mod list found this frame; one is open at a time.
FoundFiles gFound;

void runSkinList(UEngine& engine) {
  const int count = findSkins(gFound);
  if (count == 0) {
    gMenu.menuState = MENU_MAIN;
    return;
  }
  if (gMenu.listChoice < 0 || gMenu.listChoice >= count) gMenu.listChoice = 0;
  const int first = menuListTop(count, gMenu.listChoice);
  MenuLines lines;
  skinLines(gFound, first, lines);
  const int chosen =
      menuListWindow(engine, count, first, lines.count, lines.entryList(), lines.helpList(), gMenu.listChoice);
  if (chosen == kMenuEscape) {
    gMenu.menuState = MENU_MAIN;  // the highlighted skin stays highlighted
  } else if (chosen >= 0) {
    copyText(gSettings.skinName, lines.entries[chosen - first]);
    engine.applyTextColour();
    engine.saveIniSettings();  // the next start begins with this skin
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = chosen;
  }
}

bool namesAFolder(const char* folder) {
  for (const char* c = folder; *c != '\0'; ++c) {
    if (*c != ' ' && *c != '\t') return true;
  }
  return false;
}

void runModList(UEngine& engine) {
  const int count = findMods(gFound) + 1;  // the default campaign after the mods
  if (gMenu.listChoice < 0 || gMenu.listChoice >= count) gMenu.listChoice = 0;
  const int first = menuListTop(count, gMenu.listChoice);
  ModInfo mods[MenuLines::kCapacity];
  MenuLines lines;
  modLines(gFound, first, mods, lines);
  const int chosen =
      menuListWindow(engine, count, first, lines.count, lines.entryList(), lines.helpList(), gMenu.listChoice);
  const ModInfo* mod = chosen >= first && chosen - first < lines.count ? &mods[chosen - first] : nullptr;
  if (chosen == kMenuEscape) {
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
  } else if (mod != nullptr && !namesAFolder(mod->missionFolder)) {
    // Without a folder line the level list would be looked for at the root
    // of the file system: the campaign in force stays.
    gShellLog.print("\nUEngine :: mod [%s] names no mission folder, not loaded.", mod->entry);
    tell("%s names no folder with levels: not loaded.", mod->entry);
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
  } else if (mod != nullptr && (holdsBlank(mod->missionFolder) || mod->folderCut)) {
    gShellLog.print("\nUEngine :: mod [%s] has a mission folder Korvane.ini cannot keep (a blank or over 127 characters), not loaded.",
                    mod->entry);
    tell("%s: its folder name has a blank or is too long, not loaded.", mod->entry);
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
  } else if (mod != nullptr) {
    char previous[sizeof gSettings.missionFolder];
    copyText(previous, gSettings.missionFolder);
    copyText(gSettings.missionFolder, mod->missionFolder);
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
    if (engine.readLevelList() == 0) {
      // Nothing to play there ("/", "..", a FIFO, a folder gone): the
      // campaign in force stays, and the player is told so.
      gShellLog.print("\nUEngine :: mod [%s] has no level to play in %s, not loaded.", mod->entry,
                      mod->missionFolder);
      tell("%s has no level to play (%s): not loaded.", mod->entry, mod->missionFolder);
      copyText(gSettings.missionFolder, previous);
      engine.readLevelList();
      return;
    }
    engine.saveIniSettings();  // the next start begins with this campaign; a failure is told
    gShellLog.print("\nUEngine :: Loading mod [%s] with [%d] levels.", mod->entry, engine.levelCount);
  }
}

}  // namespace

namespace {

// An entry cut to room characters, its end replaced by "..." when it is
// longer (a name from a hand-edited profile, a long skin folder name).
void fitted(char* out, size_t size, const char* entry, size_t length, int room) {
  if (length <= static_cast<size_t>(room) || room < 4) {
    std::snprintf(out, size, "%.*s", static_cast<int>(length), entry);
  } else {
    std::snprintf(out, size, "%.*s...", room - 3, entry);
  }
}

// The level a game starts or goes on at, behind the loading notice, with
// its music.
void loadFirstLevel(UEngine& engine) {
  UGameLevelManager& manager = *engine.levelManager;
  loadLevelWithNotice(manager, engine.levelNames[engine.currentLevel], engine.titleWindow, engine.device);
  manager.resetConsoleState(engine.session);
  if (gSettings.musicOn) playCurrentTrack(engine.sound);
}

}  // namespace

void formatMenuEntry(char* out, int size, const char* entry, bool highlighted) {
  const size_t outSize = static_cast<size_t>(size);
  // A row break in an entry (the delete question) puts the rest on a second
  // row, indented under the first; the closing marker ends the second row.
  const char* rowBreak = std::strchr(entry, '\n');
  const size_t firstLength = rowBreak != nullptr ? static_cast<size_t>(rowBreak - entry) : std::strlen(entry);
  const int marks = 8;  // "[+] " before and " [+]" after
  const char* lead = highlighted ? "[+] " : " |  ";
  char first[kMenuColumns + 1];
  char last[kMenuColumns + 1];
  if (rowBreak == nullptr) {
    fitted(last, sizeof last, entry, firstLength, kMenuColumns - (highlighted ? marks : 4));
    if (!highlighted) {
      std::snprintf(out, outSize, "%s%s", lead, last);
      return;
    }
    const int length = static_cast<int>(std::strlen(last));
    std::snprintf(out, outSize, "%s%s%*s [+]", lead, last, length < 17 ? 17 - length : 0, "");
    return;
  }
  fitted(first, sizeof first, entry, firstLength, kMenuColumns - 4);
  fitted(last, sizeof last, rowBreak + 1, std::strlen(rowBreak + 1), kMenuColumns - (highlighted ? marks : 4));
  if (!highlighted) {
    std::snprintf(out, outSize, "%s%s\n    %s", lead, first, last);
    return;
  }
  const int length = static_cast<int>(std::strlen(last));
  std::snprintf(out, outSize, "%s%s\n    %s%*s [+]", lead, first, last, length < 17 ? 17 - length : 0, "");
}

void deleteQuestion(const char* name, char* out, size_t size) {
  // The question takes the slot's place on two rows of the window, "[+] "
  // before the first and the closing marker after the second: broken after
  // the name when that fits, otherwise before it, and a name too long even
  // for that (a profile may hold 127 characters) is shortened, so the
  // player still sees which one goes.
  const size_t firstRoom = kMenuColumns - 4;
  const size_t secondRoom = kMenuColumns - 8;
  const char* ask = "Enter again deletes";
  const char* keep = "Esc keeps it";
  const size_t nameLength = std::strlen(name);
  if (std::strlen(ask) + 1 + nameLength + 1 <= firstRoom) {
    std::snprintf(out, size, "%s %s,\n%s", ask, name, keep);
  } else if (nameLength + 2 + std::strlen(keep) <= secondRoom) {
    std::snprintf(out, size, "%s\n%s, %s", ask, name, keep);
  } else {
    const int shown = static_cast<int>(secondRoom - 2 - std::strlen(keep) - 3);
    std::snprintf(out, size, "%s\n%.*s..., %s", ask, shown, name, keep);
  }
}

int menuListKey(UEngine& engine, int count, int32_t& highlighted, int32_t key) {
  if (key == VK_DOWN_KEY || key == VK_UP_KEY) {
    if (key == VK_DOWN_KEY) {
      highlighted = highlighted + 1 >= count ? 0 : highlighted + 1;
    } else {
      highlighted = highlighted <= 0 ? count - 1 : highlighted - 1;
    }
    if (gSettings.sfxOn && engine.sound != nullptr) {
      engine.sound->stopChannel(1);
      engine.sound->playSoundFile(1, "kvnze-soundfx/menu.wav", 0);
    }
    return kMenuNothing;
  }
  if (key == VK_ENTER) return highlighted;
  if (key == VK_ESCAPE) return kMenuEscape;
  return kMenuNothing;
}

int menuListTop(int count, int highlighted) {
  // The rows shown move only as far as it takes to bring the highlighted
  // entry into view, so Up and Down scroll one entry at a time.
  int top = gMenu.listTop;
  if (highlighted < top) top = highlighted;
  if (highlighted >= top + kMenuRows) top = highlighted - kMenuRows + 1;
  if (top > count - kMenuRows) top = count - kMenuRows;
  if (top < 0) top = 0;
  gMenu.listTop = top;
  return top;
}

int menuListWindow(UEngine& engine, int count, int first, int shown, const char* const* entries,
                   const char* const* help, int32_t& highlighted) {
  RenderDevice& device = *engine.device;
  if (engine.menuWindow != nullptr) engine.menuWindow->draw();
  device.drawText(kMenuTextX, 435, gSettings.missionFolder);
  device.drawText(10, 5, "kvn.ze.2.13.demo");
  int row = 0;
  for (int i = 0; i < shown && row < kMenuRows; ++i) {
    char line[200];
    formatMenuEntry(line, sizeof line, entries[i], first + i == highlighted);
    // An entry of two rows moves the ones below it down.
    for (char* rowText = line; rowText != nullptr && row < kMenuRows; ++row) {
      char* rowBreak = std::strchr(rowText, '\n');
      if (rowBreak != nullptr) *rowBreak = '\0';
      device.drawText(kMenuTextX, kMenuFirstRowY + kMenuRowHeight * row, rowText);
      rowText = rowBreak != nullptr ? rowBreak + 1 : nullptr;
    }
  }
  // A list longer than the window shows where more entries wait.
  const int markX = kMenuTextX + kMenuColumns * 7;
  if (first > 0) device.drawText(markX, kMenuFirstRowY, "^");
  if (first + shown < count) device.drawText(markX, kMenuFirstRowY + kMenuRowHeight * (kMenuRows - 1), "v");
  const int at = highlighted - first;
  if (at >= 0 && at < shown) device.drawText(kMenuTextX, 560, help[at]);
  // A settings file not written, wherever it happened, is told here too.
  if (gMenu.notice[0] == '\0' && gSettings.writeProblem[0] != '\0') {
    copyText(gMenu.notice, gSettings.writeProblem);
    gSettings.writeProblem[0] = '\0';
  }
  if (gMenu.notice[0] != '\0') device.drawText(kMenuNoticeX, kMenuNoticeY, gMenu.notice);
  device.endFrame();
  const int result = menuListKey(engine, count, highlighted, popKey());
  if (result == kMenuEscape || result >= 0) gMenu.notice[0] = '\0';  // the player went on
  return result;
}

int menuList(UEngine& engine, int count, const char* const* entries, const char* const* help,
             int32_t& highlighted) {
  // A list that shrank since it was last shown (a skin removed) starts over.
  if (highlighted < 0 || highlighted >= count) highlighted = 0;
  const int first = menuListTop(count, highlighted);
  const int shown = count - first < kMenuRows ? count - first : kMenuRows;
  return menuListWindow(engine, count, first, shown, entries + first, help + first, highlighted);
}

void UEngine::doGameMenu() {
  runMainList(*this);
  if (gMenu.menuState == MENU_CONNECT) runSlotList(*this);
  if (gMenu.menuState == MENU_REHASH) runDeleteList(*this);
  if (gMenu.menuState == MENU_SKIN) runSkinList(*this);
  if (gMenu.menuState == MENU_MOD) runModList(*this);
  if (gMenu.menuState == MENU_CREDITS) {
    gScreen = Screen::Credits;
    gMenu.menuState = MENU_MAIN;
  }
  if (gMenu.menuState == MENU_EXIT) {
    gMenu.menuState = MENU_MAIN;
    // The sound settings are written now, while the player can still be
    // told that they could not be: EXIT once more leaves without them.
    if (!saveSoundSettings() && !gMenu.exitTold) {
      gMenu.exitTold = 1;
      copyText(gMenu.notice, gSettings.writeProblem);
      appendText(gMenu.notice, " EXIT again leaves all the same.");
      gSettings.writeProblem[0] = '\0';
      return;
    }
    gSettings.writeProblem[0] = '\0';
    soundSettingsSaved = 1;
    gScreen = Screen::Exit;
  }
}

void startGame(UEngine& engine, int slot) {
  gMenu.profileSlot = slot;
  gMenu.menuState = MENU_MAIN;
  gMenu.listChoice = 0;
  if (engine.levelCount <= 0) {
    // Nothing to play (no or an empty level list): the menu stays.
    gShellLog.print("\nUEngine::doGameMenu() - no level to start in %s", gSettings.missionFolder);
    tell("There is no level to play in %s.", gSettings.missionFolder);
    return;
  }
  gShellLog.write("\nUEngine::doGameMenu() - loading game level.");
  gScreen = Screen::Intro;

  // A new game starts from clean state, whatever the last one left.
  resetGame();
  engine.session = LevelSession{};
  if (engine.levelManager != nullptr) {
    engine.levelManager->clearLevel(engine.session);
    resetNewGame(engine.session, *engine.levelManager);
  } else {
    engine.levelManager = new UGameLevelManager(engine.device, engine.sound);
  }
  UGameLevelManager& manager = *engine.levelManager;

  gMenu.saveProblem[0] = '\0';
  const int32_t level = loadProfile(engine.session, manager, slot);
  if (level < 0) {
    // A new player: the level loads once the login screen has the name.
    openLoginScreen(engine);
    gScreen = Screen::Login;
    return;
  }
  engine.currentLevel = level < engine.levelCount ? level : 0;
  loadFirstLevel(engine);
}

void startNewPlayersGame(UEngine& engine) {
  gScreen = Screen::Intro;
  // A new player is kept at once, so the game is not lost when the
  // program ends before the first level is won.
  saveProgressTold(*engine.levelManager, gMenu.profileSlot, engine.currentLevel);  // a failure is told on the intro
  loadFirstLevel(engine);
}
