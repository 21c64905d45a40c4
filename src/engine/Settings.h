// Process-wide settings kept beside the engine.
#pragma once

struct Settings {
  char missionFolder[128] = "kvn-mission";
  char playerName[128] = "vortel";
  char skinName[128] = "default.skin";
  int textRed = 0, textGreen = 0, textBlue = 0;  // textColour, as "Korvane.ini" holds it
  int iniNumber = 1;  // the file's second item, unused but written back as it was
  int musicOn = 0;
  int sfxOn = 0;
  int iniLoaded = 0;
  // A settings file ("Korvane.ini", "KorvaneSound.ini", "KorvaneWindow.ini")
  // the game could not write, and why: the shell tells the player on the
  // screen in front of them and empties it. "" when nothing is to be told.
  char writeProblem[160] = {};
  int iconColour = -1;  // the chosen skin's activity icon colour (0x00RRGGBB); -1 = the pictures' own
};
extern Settings gSettings;

// Keeps the reason a settings file could not be written (errorNumber as
// errno gives it) in writeProblem.
void noteWriteProblem(const char* file, int errorNumber);

void resetSettings();  // tests: everything back to the defaults

// "KorvaneSound.ini": the music and sound-effect switches.
constexpr const char* kSoundSettingsFile = "KorvaneSound.ini";

// Writes text into a fresh temporary file beside path, flushes it to disk
// and renames it over path, so a crash never leaves half a settings file and
// a failed write keeps the old one. who names the caller in the one log line
// of a failure, whose reason is kept in writeProblem (noteWriteProblem).
// Returns 1 when written.
int writeSettingsFile(const char* path, const char* text, const char* who);

// Writes "KorvaneSound.ini" from musicOn and sfxOn: at shutdown, and as
// soon as a switch changes in a level (a browser tab may be closed at any
// moment). Returns 1 when written.
int saveSoundSettings();
