#include "engine/LogFile.h"

#include <cstdarg>
#include <cstring>

#include "platform/platform.h"

FILE* LogFile::stream = nullptr;
bool LogFile::chosen = false;

FILE* LogFile::openStream() {
  if (!chosen) {
    chosen = true;
    // A fresh file replaces whatever stands at the name: a FIFO there would
    // hang the start, a link would send the log anywhere.
    stream = platform::createFreshFile(kFileName);
  }
  return stream;
}

void LogFile::print(const char* format, ...) {
  char text[kEntryChars + 1];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0) return;
  write(text);
}

void LogFile::write(const char* text) {
  if (text == nullptr) return;
  FILE* out = openStream();
  if (out == nullptr) return;
  // The same limit as a formatted entry: at most 1023 characters.
  std::fwrite(text, 1, strnlen(text, kEntryChars), out);
  std::fflush(out);
}

void LogFile::reopen(const char* path) {
  if (stream != nullptr) std::fclose(stream);
  chosen = true;
  stream = path != nullptr ? platform::createFreshFile(path) : nullptr;
}

void LogFile::flush() {
  if (stream != nullptr) std::fflush(stream);
}

// The module objects share the one stream; being constant-initialised they
// exist before any code runs.
constinit LogFile gEngineLog;
constinit LogFile gDeviceLog;
constinit LogFile gShellLog;
constinit LogFile gLevelLog;
constinit LogFile gWindowLog;
constinit LogFile gHostLog;
constinit LogFile gDataLog;
constinit LogFile gSoundLog;
