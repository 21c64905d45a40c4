// The diagnostic log "Korvane.log": one shared stream, every entry flushed.
#pragma once

#include <cstdio>

class LogFile {
 public:
  // Nothing happens at construction: the stream is opened (and the file
  // truncated) by the first entry of the run, so a program can first choose
  // its working folder or another file (reopen) in main, and no static object
  // depends on the order in which the log objects are made.
  constexpr LogFile() = default;

  // printf-style; writes exactly the formatted text (at most 1023
  // characters, a longer entry is cut) and flushes at once.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Writes text as it stands (never interpreted as a format), cut like print.
  void write(const char* text);

  // Closes the shared stream and opens (truncates) another file, or none
  // when path is null: the tools and tests choose their log this way.
  static void reopen(const char* path);
  // Tests: flush what is buffered (entries are flushed anyway).
  static void flush();

  static constexpr size_t kEntryChars = 1023;  // a longer entry is cut
  static constexpr const char* kFileName = "Korvane.log";

 private:
  // Opens "Korvane.log" in the working folder, once, unless reopen chose
  // already. The stream then stays open to the end of the process.
  static FILE* openStream();
  static FILE* stream;
  static bool chosen;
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
