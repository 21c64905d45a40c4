/*
 * Holds the one shared settings object; a reset overwrites every field.
 */
#include "engine/Settings.h"

Settings gSettings;

void resetSettings() { gSettings = Settings{}; }
