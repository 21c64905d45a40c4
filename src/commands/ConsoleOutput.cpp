/*
 * Lets callers print, clear and play sounds without testing whether the window or sound object
 * exists: a null one turns the call into nothing.
 */
#include "commands/ConsoleOutput.h"

#include <cstdarg>
#include <cstdio>

#include "console/gvWindow.h"
#include "engine/Settings.h"
#include "sound/gvSound.h"

void out(gvWindow* window, const char* format, ...) {
  if (window == nullptr) return;
  char text[gvWindow::kFormatBytes];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  window->write(text);
}

void clearWindow(gvWindow* window) {
  if (window != nullptr) window->clear();
}

void playOnChannel(gvSound* sound, int channel, const char* path, int loop) {
  if (sound != nullptr) sound->playSoundFile(channel, path, loop);
}

// The sfxOn switch is tested only here; playOnChannel plays regardless of it.
void playEffect(gvSound* sound, const char* path) {
  if (gSettings.sfxOn) playOnChannel(sound, gvSound::kEffectChannel, path, 0);
}
