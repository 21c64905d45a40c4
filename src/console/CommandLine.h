// The console's command line: the line being typed with its cursor, the
// prompt, a history of the last 20 lines, Tab completion over three word
// lists, and on Enter the split into a command word and its argument.
#pragma once

#include <cstdint>

#include "console/WordList.h"

class gvWindow;

class CommandLine {
 public:
  static constexpr int kLineSize = 58;  // 57 characters and the end
  static constexpr int kMaxLength = kLineSize - 1;
  static constexpr int kHistorySize = 20;

  // Applies one key code (0 = none: only redraws the line).
  void handleKey(int32_t code);
  // Copies text into the prompt, cut to 57 characters.
  void setPrompt(const char* text);
  void setEchoWindow(gvWindow* window) { echoWindow = window; }
  int32_t isLineReady() const { return lineReady; }
  // The entered line's first word and the rest, or null when no line is ready.
  const char* getCommand() const { return lineReady ? command : nullptr; }
  const char* getArgument() const { return lineReady ? argument : nullptr; }
  void takeLine() { lineReady = 0; }
  // An empty line, nothing entered, history browsing back at its end (the
  // history itself is kept).
  void clearLine();
  // Redraws the prompt and the line with its blinking cursor.
  void echo();

  WordList commandWords;  // completion lists, searched in this order
  WordList hostWords;
  WordList fileWords;
  gvWindow* echoWindow = nullptr;  // not owned
  char line[kLineSize] = {};
  int32_t lineLength = 0;
  int32_t lineReady = 0;
  char command[kLineSize] = {};
  char argument[kLineSize] = {};
  char prompt[kLineSize] = {};
  char history[kHistorySize][kLineSize] = {};  // oldest first
  int32_t historyCount = 0;
  int32_t historyIndex = 0;  // browsing position, 0 to historyCount
  int32_t cursor = 0;

 private:
  void enterLine();
  void completeWord();
  void recallHistory(int32_t position);
};
