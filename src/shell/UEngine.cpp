#include "shell/UEngine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/Input.h"
#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "graphics/RenderDevice.h"
#include "shell/ModsAndSkins.h"
#include "shell/GameScreen.h"
#include "shell/MainMenu.h"
#include "engine/Settings.h"
#include "sound/gvSound.h"
#include "world/DataPaths.h"
#include "world/LevelRules.h"
#include "world/TextRead.h"
#include "world/UGameLevelManager.h"

UEngine gEngine;

namespace {

constexpr const char* kIniFile = "Korvane.ini";

void copySetting(char (&to)[128], const char* from) { std::snprintf(to, sizeof to, "%s", from); }

// "Korvane.ini": a skin file name, an unused integer, the text colour as
// three integers and the mission folder. Returns how many of the six items
// were read; the skin and the folder are held back for the caller.
int readIni(FILE* f, char (&skin)[128], char (&folder)[128]) {
  int read = 0;
  if (!readWord(f, skin, sizeof skin)) return read;
  ++read;
  int number = 0;
  if (!readInt32(f, &number)) return read;
  gSettings.iniNumber = number;
  ++read;
  int colour[3] = {gSettings.textRed, gSettings.textGreen, gSettings.textBlue};
  for (int i = 0; i < 3; ++i) {
    if (!readInt32(f, &colour[i])) break;
    ++read;
  }
  if (read == 2) return read;  // no colour at all: the caller's readable default stands
  gSettings.textRed = colour[0];
  gSettings.textGreen = colour[1];
  gSettings.textBlue = colour[2];
  if (read < 5) return read;
  if (!readWord(f, folder, sizeof folder)) return read;
  return read + 1;
}

}  // namespace

UEngine::UEngine() : levelManager(nullptr) {}

UEngine::~UEngine() {
  delete keyboard;
  keyboard = nullptr;
  delete sound;
  sound = nullptr;
  // The device, the windows and the level manager are left to the process end.
}

int32_t UEngine::readLevelList(int logMissing) {
  levelCount = 0;
  const char* path = missionPath("LevelList.txt");
  const char* note = "";
  FILE* f = openTextFile(path, &note);
  if (f == nullptr) {
    if (logMissing) gShellLog.print("\nUEngine::Init() - failed to open %s%s", path, note);
    return levelCount;
  }
  int32_t listed = 0;
  if (!readInt32(f, &listed) || listed < 0) listed = 0;
  char name[kLevelNameBytes];
  int32_t named = 0;
  while (named < listed && named < kMaxLevels && readWord(f, name, sizeof name)) {
    ++named;
    // A campaign is shared like a level: its list may not lead to a folder
    // outside it.
    if (!levelNameAcceptable(name)) {
      gShellLog.print("\nUEngine::Init() - level %s refused, a level name may not be an absolute path or hold \"..\"",
                      name);
      continue;
    }
    if (levelFolderLeavesCampaign(gSettings.missionFolder, name)) {
      gShellLog.print("\nUEngine::Init() - level %s refused, it leads outside the campaign folder", name);
      continue;
    }
    std::memcpy(levelNames[levelCount], name, sizeof name);
    ++levelCount;
  }
  if (listed > kMaxLevels) {
    gShellLog.print("\nUEngine::Init() - %s lists %d levels, keeping the first %d.", path, listed,
                    kMaxLevels);
  } else if (named < listed) {
    gShellLog.print("\nUEngine::Init() - %s names only %d of its %d levels.", path, named, listed);
  }
  std::fclose(f);
  return levelCount;
}

void UEngine::Init() {
  gShellLog.print("\nUEngine::Init() - Initializing engine");
  gShellLog.print("\nUEngine::Init() - Loading Korvane.ini");

  char heldSkin[128] = {};
  char heldFolder[128] = {};
  int iniItems = 0;
  // Without a colour in the file the text would be black on the black
  // screens: it gets the colour the game ships with instead.
  const int shippedColour[3] = {120, 230, 150};
  auto useShippedColour = [&] {
    gSettings.textRed = shippedColour[0];
    gSettings.textGreen = shippedColour[1];
    gSettings.textBlue = shippedColour[2];
  };
  if (FILE* f = openTextFile(kIniFile)) {
    gSettings.iniLoaded = 1;
    iniItems = readIni(f, heldSkin, heldFolder);
    std::fclose(f);
    if (iniItems < 6) {
      gShellLog.print("\nUEngine::Init() - Korvane.ini is incomplete, the missing values keep their defaults.");
    }
    if (iniItems < 3) useShippedColour();
  } else {
    gShellLog.print("\nUEngine::Init() - Korvane.ini not found, using defaults.");
    useShippedColour();
  }

  copySetting(gSettings.missionFolder, "kvn-mission");
  // A value the file did not hold keeps its default rather than becoming
  // empty (an empty mission folder would point at the file system's root).
  if (gSettings.iniLoaded && iniItems >= 6) copySetting(gSettings.missionFolder, heldFolder);

  // A remembered mod that is gone (or lost its level list) gives way to the
  // campaign the game came with, or every later start would have nothing
  // to play. Korvane.ini keeps it, for when it comes back.
  if (readLevelList(0) == 0 && std::strcmp(gSettings.missionFolder, kDefaultCampaignFolder) != 0) {
    gShellLog.print("\nUEngine::Init() - %s has no level to play, the game plays %s instead.",
                    gSettings.missionFolder, kDefaultCampaignFolder);
    copySetting(gSettings.missionFolder, kDefaultCampaignFolder);
    readLevelList();
  } else if (levelCount == 0) {
    readLevelList();  // again, to log why
  }
  currentLevel = 0;
  gShellLog.print("\nUEngine::Init() - %d levels in game.", levelCount);

  device = new RenderDevice();
  keyboard = new Keyboard();
  sound = new gvSound();

  device->initDevice(800, 600);
  sound->initSound();

  menuWindow = new gvWindow(device);
  creditsWindow = new gvWindow(device);
  failedWindow = new gvWindow(device);
  titleWindow = new gvWindow(device);
  menuWindow->create(0, 0, 800, 600, kPictureMenu);
  creditsWindow->create(0, 0, 800, 600, kPictureCredits);
  failedWindow->create(0, 0, 800, 600, kPictureTitle);
  titleWindow->create(0, 0, 800, 600, kPictureTitle);

  gScreen = Screen::Menu;

  copySetting(gSettings.playerName, "vortel");
  copySetting(gSettings.skinName, "default.skin");

  // Switches the file does not hold stay off; any other number than 0 is on.
  int switches[2] = {0, 0};
  if (FILE* f = openTextFile(kSoundSettingsFile)) {
    if (readInt32(f, &switches[0]) && !readInt32(f, &switches[1])) switches[1] = 0;
    std::fclose(f);
  }
  gSettings.musicOn = switches[0] != 0 ? 1 : 0;
  gSettings.sfxOn = switches[1] != 0 ? 1 : 0;

  if (gSettings.iniLoaded && iniItems >= 1) copySetting(gSettings.skinName, heldSkin);

  applyTextColour();
  if (gSettings.musicOn != 0) sound->playSoundFile(0, kMusicMenu, 1);

  gShellLog.print("\nUEngine::Init() - engine initialized.");
}

// UEngine::Frame, the screen state machine, is in ScreenStateMachine.cpp;
// UEngine::doGameMenu in MainMenu.cpp.

int UEngine::saveSoundSettings() { return ::saveSoundSettings(); }

int UEngine::saveIniSettings() {
  char text[600];
  std::snprintf(text, sizeof text, "%s\n%d\n%d %d %d\n%s\n", gSettings.skinName, gSettings.iniNumber,
                gSettings.textRed, gSettings.textGreen, gSettings.textBlue, gSettings.missionFolder);
  return writeSettingsFile(kIniFile, text, "saveIniSettings");
}

void UEngine::applyTextColour() {
  if (device == nullptr) return;
  int rgb[3] = {gSettings.textRed, gSettings.textGreen, gSettings.textBlue};
  readSkinTextColour(gSettings.skinName, rgb);
  device->setTextColour(packRgb(rgb[0], rgb[1], rgb[2]));
  int icon[3] = {0, 0, 0};
  gSettings.iconColour =
      readSkinIconColour(gSettings.skinName, icon) ? static_cast<int>(packRgb(icon[0], icon[1], icon[2])) : -1;
}

void UEngine::releaseAll() {
  closeLoginScreen();
  delete levelManager;  // before the device its windows draw on
  levelManager = nullptr;
  session = LevelSession{};
  delete menuWindow;
  delete creditsWindow;
  delete failedWindow;
  delete titleWindow;
  menuWindow = creditsWindow = failedWindow = titleWindow = nullptr;
  delete sound;
  sound = nullptr;
  delete keyboard;
  keyboard = nullptr;
  delete device;
  device = nullptr;
  levelCount = 0;
  currentLevel = 0;
  std::memset(levelNames, 0, sizeof levelNames);
}
