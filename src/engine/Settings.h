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
  int iconColour = -1;  // the chosen skin's activity icon colour (0x00RRGGBB); -1 = the pictures' own
};
extern Settings gSettings;

void resetSettings();  // tests: everything back to the defaults
