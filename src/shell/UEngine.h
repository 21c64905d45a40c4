// The game shell: the one engine object. It owns the graphics device, the
// keyboard object, the sound object, the shell's picture windows, the level
// manager of the running game with its level session and the campaign's
// list of levels.
#pragma once

#include <cstdint>

#include "world/LevelSession.h"

class RenderDevice;
class Keyboard;
class gvSound;
class gvWindow;
class UGameLevelManager;

class UEngine {
 public:
  static constexpr int kMaxLevels = 50;
  static constexpr int kLevelNameBytes = 256;  // 255 characters and the NUL

  UEngine();   // only the level manager pointer is set (to null)
  ~UEngine();  // deletes the keyboard and the sound object
  UEngine(const UEngine&) = delete;
  UEngine& operator=(const UEngine&) = delete;

  // Runs once after the game window exists: reads "Korvane.ini", the
  // campaign's "LevelList.txt" and "KorvaneSound.ini", makes the device,
  // keyboard, sound and picture windows, and starts the menu music.
  void Init();

  // One pass of the main loop with the milliseconds since the previous one.
  // Returns 1 when the game is to end, 0 otherwise.
  int Frame(double elapsedMs);

  // The main menu, once a frame while it is the screen (gScreen).
  void doGameMenu();

  // Reads "LevelList.txt" of the mission folder into levelCount and
  // levelNames (at most 50 names), replacing the old list. Returns
  // levelCount; a missing file gives 0 levels (logged when logMissing).
  int32_t readLevelList(int logMissing = 1);

  // Writes "KorvaneSound.ini" from musicOn and sfxOn (when EXIT is chosen,
  // or at shutdown; the level writes it too when F5 or F6 change a switch).
  // Returns 1 on success; a failure is logged and kept in writeProblem for
  // the player.
  int saveSoundSettings();

  // Writes "Korvane.ini" from the settings (the skin and the mission folder
  // chosen in the menu, the rest as read), so the next start begins with
  // them. Through a temporary file; a failed write keeps the old file, is
  // logged and kept in writeProblem. Returns 1 on success.
  int saveIniSettings();

  // The console text colour: the chosen skin's own (its "textcolour.txt")
  // when it has one, otherwise the one of "Korvane.ini"; and the activity
  // icon's colour, the skin's "iconcolour.txt" when it has one.
  void applyTextColour();

  // Tests: deletes everything Init made, back to the constructed state.
  void releaseAll();

  UGameLevelManager* levelManager = nullptr;
  LevelSession session;  // of the game in progress; a new game starts it afresh
  RenderDevice* device = nullptr;
  Keyboard* keyboard = nullptr;
  gvSound* sound = nullptr;
  int32_t levelCount = 0;
  int32_t currentLevel = 0;
  // The sound settings were written when EXIT was chosen (or the player
  // left knowing they could not be): the shutdown does not write them again.
  int soundSettingsSaved = 0;
  char levelNames[kMaxLevels][kLevelNameBytes] = {};  // campaign order

  // The shell's full-screen picture windows (800x600 at 0,0), made by Init.
  gvWindow* menuWindow = nullptr;     // the main menu
  gvWindow* creditsWindow = nullptr;  // the credits screen
  gvWindow* failedWindow = nullptr;   // mission failed
  gvWindow* titleWindow = nullptr;    // mission accomplished, game finished
};

// The single engine object; it exists before the entry runs.
extern UEngine gEngine;
