// The main menu: the main list of six entries and its sub-lists (player
// slots, deleting a player, console skins, game mods), and starting a game.
#include "shell/MainMenu.h"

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
#include "shell/ScreenFlags.h"
#include "engine/Settings.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"
#include "sound/gvSound.h"
#include "world/UGameLevelManager.h"

namespace {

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
void entryName(const char* entry, char (&name)[64]) {
  const char* end = std::strstr(entry, " :: ");
  const size_t length = end != nullptr ? static_cast<size_t>(end - entry) : std::strlen(entry);
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(length < sizeof name ? length : sizeof name - 1), entry);
}

void deleteSlot(int slot) {
  gMenu.deleteAsked = -1;
  gMenu.profileSlot = slot;
  gMenu.menuState = MENU_MAIN;
  gMenu.listChoice = 0;
  clearProfile(slot);
}

void runDeleteList(UEngine& engine) {
  MenuLines lines;
  buildDeleteList(lines);
  // A player is deleted only by a second Enter: the first one turns the
  // slot's line into the question, and nothing is written until then.
  const int asked = gMenu.deleteAsked >= 0 && gMenu.deleteAsked < lines.count ? gMenu.deleteAsked : -1;
  if (asked >= 0) {
    char name[64];
    entryName(lines.entries[asked], name);
    std::snprintf(lines.entries[asked], sizeof lines.entries[asked], "Enter again deletes %s, Esc keeps it", name);
    gMenu.listChoice = asked;
  }
  const int chosen = menuList(engine, lines.count, lines.entryList(), lines.helpList(), gMenu.listChoice);
  if (asked >= 0) {
    if (chosen >= 0) {
      deleteSlot(chosen);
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
    deleteSlot(chosen);  // an unused slot holds nothing to lose
  }
}

void runSkinList(UEngine& engine) {
  MenuLines lines;
  if (listSkins(lines) == 0) {
    gMenu.menuState = MENU_MAIN;
    return;
  }
  const int chosen = menuList(engine, lines.count, lines.entryList(), lines.helpList(), gMenu.listChoice);
  if (chosen == kMenuEscape) {
    gMenu.menuState = MENU_MAIN;  // the highlighted skin stays highlighted
  } else if (chosen >= 0) {
    copyText(gSettings.skinName, lines.entries[chosen]);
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
  ModInfo mods[kListedSkinsOrMods + 1];
  MenuLines lines;
  if (listMods(mods, lines) == 0) {
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
    return;
  }
  const int chosen = menuList(engine, lines.count, lines.entryList(), lines.helpList(), gMenu.listChoice);
  if (chosen == kMenuEscape) {
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
  } else if (chosen >= 0 && !namesAFolder(mods[chosen].missionFolder)) {
    // Without a folder line the level list would be looked for at the root
    // of the file system: the campaign in force stays.
    gShellLog.print("\nUEngine :: mod [%s] names no mission folder, not loaded.", mods[chosen].entry);
    gMenu.menuState = MENU_MAIN;
    gMenu.listChoice = 0;
  } else if (chosen >= 0) {
    copyText(gSettings.missionFolder, mods[chosen].missionFolder);
    gMenu.menuState = MENU_MAIN;
    engine.readLevelList();
    engine.saveIniSettings();  // the next start begins with this campaign
    gShellLog.print("\nUEngine :: Loading mod [%s] with [%d] levels.", mods[chosen].entry,
                    engine.levelCount);
    gMenu.listChoice = 0;
  }
}

}  // namespace

void formatMenuEntry(char* out, int size, const char* entry, bool highlighted) {
  if (!highlighted) {
    std::snprintf(out, static_cast<size_t>(size), " |  %s", entry);
    return;
  }
  const int length = static_cast<int>(std::strlen(entry));
  const int pad = length < 17 ? 17 - length : 0;
  std::snprintf(out, static_cast<size_t>(size), "[+] %s%*s [+]", entry, pad, "");
}

int menuLineX(const char* line) {
  // A line too long for the panel (a question in place of an entry) ends at
  // the screen's right edge instead of running off it.
  const int width = static_cast<int>(std::strlen(line)) * 7;
  if (560 + width <= 796) return 560;
  return 796 - width > 0 ? 796 - width : 0;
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

int menuList(UEngine& engine, int count, const char* const* entries, const char* const* help,
             int32_t& highlighted) {
  // A list that shrank since it was last shown (a skin removed) starts over.
  if (highlighted < 0 || highlighted >= count) highlighted = 0;
  RenderDevice& device = *engine.device;
  if (engine.menuWindow != nullptr) engine.menuWindow->draw();
  device.drawText(560, 435, gSettings.missionFolder);
  device.drawText(10, 5, "kvn.ze.2.13.demo");
  for (int i = 0; i < count; ++i) {
    char line[200];
    formatMenuEntry(line, sizeof line, entries[i], i == highlighted);
    device.drawText(menuLineX(line), 460 + 15 * i, line);
  }
  if (count > 0) device.drawText(560, 560, help[highlighted]);
  device.endFrame();
  return menuListKey(engine, count, highlighted, popKey());
}

void UEngine::doGameMenu() {
  runMainList(*this);
  if (gMenu.menuState == MENU_CONNECT) runSlotList(*this);
  if (gMenu.menuState == MENU_REHASH) runDeleteList(*this);
  if (gMenu.menuState == MENU_SKIN) runSkinList(*this);
  if (gMenu.menuState == MENU_MOD) runModList(*this);
  if (gMenu.menuState == MENU_CREDITS) {
    gScreen.screenCredits = 1;
    gScreen.screenExit = 0;
    gScreen.screenMenu = 0;
    gMenu.menuState = MENU_MAIN;
  }
  if (gMenu.menuState == MENU_EXIT) {
    gScreen.screenExit = 1;
    gScreen.screenMenu = 0;
    gMenu.menuState = MENU_MAIN;
  }
}

void startGame(UEngine& engine, int slot) {
  gMenu.profileSlot = slot;
  gMenu.menuState = MENU_MAIN;
  gMenu.listChoice = 0;
  if (engine.levelCount <= 0) {
    // Nothing to play (no or an empty level list): the menu stays.
    gShellLog.print("\nUEngine::doGameMenu() - no level to start in %s", gSettings.missionFolder);
    return;
  }
  gShellLog.write("\nUEngine::doGameMenu() - loading game level.");
  gScreen.screenMenu = 0;
  gScreen.screenIntro = 1;

  // A new game starts from clean state, whatever the last one left.
  resetGame();
  if (engine.levelManager != nullptr) {
    engine.levelManager->clearLevel();
    resetNewGame(*engine.levelManager);
  } else {
    engine.levelManager = new UGameLevelManager(engine.device, engine.sound);
  }
  UGameLevelManager& manager = *engine.levelManager;

  gMenu.saveProblem[0] = '\0';
  const int32_t level = loadProfile(manager, slot);
  if (level >= 0) {
    engine.currentLevel = level < engine.levelCount ? level : 0;
  } else {
    if (!loginScreen(engine)) {
      // The window was closed on the login screen: the game ends from the menu.
      gScreen.screenIntro = 0;
      gScreen.screenMenu = 1;
      return;
    }
    // A new player is kept at once, so the game is not lost when the
    // program ends before the first level is won.
    saveProgressTold(manager, slot, engine.currentLevel);  // a failure is told on the intro
  }

  loadLevelWithNotice(manager, engine.levelNames[engine.currentLevel], engine.titleWindow, engine.device);
  manager.resetConsoleState();
  if (gSettings.musicOn) playCurrentTrack(engine.sound);
}
