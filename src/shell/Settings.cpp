/*
 * Holds the one settings object and resets it by assigning a default-built one.
 */
#include "shell/Settings.h"

Settings gSettings;

void resetSettings() { gSettings = Settings{}; }
