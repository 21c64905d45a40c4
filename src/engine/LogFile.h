// The diagnostic log "Korvane.log": one shared stream, every entry flushed.
#pragma once

#include <cstdio>

class LogFile {
 public:
  LogFile();   // the first object opens (and truncates) "Korvane.log"
  ~LogFile();  // the last object closes the shared stream

  // printf-style; writes exactly the formatted text (at most 1023
  // characters, a longer entry is cut) and flushes at once.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Writes text as it stands (never interpreted as a format), cut like print.
  void write(const char* text);

  // Tests: close the shared stream and open (truncate) another file, or
  // none when path is null.
  static void reopen(const char* path);
  // Tests: flush what is buffered (entries are flushed anyway).
  static void flush();

  static constexpr size_t kEntryChars = 1023;  // a longer entry is cut

 private:
  static FILE* stream;
  static int objects;
};

// One log object per module (they all share the stream).
extern LogFile gEngineLog;      // entryWindows: start, shutdown, window messages
extern LogFile gDeviceLog;      // graphics device
extern LogFile gShellLog;       // UEngine
extern LogFile gLevelLog;       // UGameLevelManager
extern LogFile gWindowLog;      // gvWindow
extern LogFile gHostLog;        // gvTargetHost
extern LogFile gDataLog;        // playlist and data paths
extern LogFile gSoundLog;       // gvSound
