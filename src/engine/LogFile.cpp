#include "engine/LogFile.h"

#include <cstdarg>
#include <cstring>

FILE* LogFile::stream = nullptr;
int LogFile::objects = 0;

LogFile::LogFile() {
  if (objects++ == 0 && stream == nullptr) {
    stream = std::fopen("Korvane.log", "w");
  }
}

LogFile::~LogFile() {
  if (--objects == 0 && stream != nullptr) {
    std::fclose(stream);
    stream = nullptr;
  }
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
  if (stream == nullptr || text == nullptr) return;
  // The same limit as a formatted entry: at most 1023 characters.
  std::fwrite(text, 1, strnlen(text, kEntryChars), stream);
  std::fflush(stream);
}

void LogFile::reopen(const char* path) {
  if (stream != nullptr) std::fclose(stream);
  stream = path != nullptr ? std::fopen(path, "w") : nullptr;
}

void LogFile::flush() {
  if (stream != nullptr) std::fflush(stream);
}

// All module objects live in this one file so that their construction order
// is fixed: the stream is open before any of them is used.
LogFile gEngineLog;
LogFile gDeviceLog;
LogFile gShellLog;
LogFile gLevelLog;
LogFile gWindowLog;
LogFile gHostLog;
LogFile gDataLog;
LogFile gSoundLog;
