#include "console/CommandLine.h"

#include <cstdio>
#include <cstring>

#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"

namespace {
// Key codes above this are the punctuation keys; taking 144 off turns
// 186..191 into "*", "+", ",", "-", "." and "/".
constexpr int32_t kPunctuationBase = 122;
constexpr int32_t kPunctuationShift = 144;
}  // namespace

void CommandLine::setPrompt(const char* text) {
  std::snprintf(prompt, sizeof prompt, "%s", text != nullptr ? text : "");
}

void CommandLine::echo() {
  if (echoWindow == nullptr) return;
  // The echo must stay on one row and leave its last column free: a row
  // that wrapped (a full row wraps as soon as the next frame's carriage
  // return arrives) would be left behind, and the console would fill with
  // copies of the line. When prompt and line do not fit together, the
  // prompt gives way.
  int32_t promptShown = static_cast<int32_t>(std::strlen(prompt));
  if (echoWindow->columns > 0) {
    // Room left beside the line, the blank, the cursor mark and the free column.
    int32_t room = echoWindow->columns - 3 - lineLength;
    if (room < 0) room = 0;
    if (promptShown > room) promptShown = room;
  }
  echoWindow->print("\r%.*s ", static_cast<int>(promptShown), prompt);
  for (int32_t i = 0; i < cursor && i < lineLength; ++i) echoWindow->print("%c", line[i]);
  // The cursor mark shows for the second half of every second.
  echoWindow->print("%s", getTimeMs() % 1000 > 500 ? "|" : " ");
  for (int32_t i = cursor; i < lineLength; ++i) echoWindow->print("%c", line[i]);
}

void CommandLine::clearLine() {
  std::memset(line, 0, sizeof line);
  lineLength = 0;
  cursor = 0;
  lineReady = 0;
  historyIndex = historyCount;
}

void CommandLine::recallHistory(int32_t position) {
  if (position < 1) position = 1;
  if (position > historyCount) position = historyCount;
  std::memcpy(line, history[position - 1], sizeof line);
  lineLength = static_cast<int32_t>(std::strlen(line));
  cursor = lineLength;
}

void CommandLine::enterLine() {
  cursor = 0;
  if (historyCount < kHistorySize) {
    std::memcpy(history[historyCount], line, sizeof line);
    ++historyCount;
  } else {
    std::memmove(history[0], history[1], sizeof history[0] * (kHistorySize - 1));
    std::memcpy(history[kHistorySize - 1], line, sizeof line);
  }
  historyIndex = historyCount;
  if (echoWindow != nullptr) echoWindow->print("\r%s %s", prompt, line);
  lineReady = 1;

  int32_t end = 0;
  while (end < lineLength && line[end] != ' ') ++end;
  std::memcpy(command, line, static_cast<size_t>(end));
  command[end] = '\0';
  int32_t start = end;
  while (start < lineLength && line[start] == ' ') ++start;
  std::memcpy(argument, line + start, static_cast<size_t>(lineLength - start));
  argument[lineLength - start] = '\0';

  std::memset(line, 0, sizeof line);
  lineLength = 0;
}

void CommandLine::completeWord() {
  if (line[cursor] != ' ' && line[cursor] != '\0') return;
  int32_t start = cursor;
  while (start > 0 && line[start - 1] != ' ') --start;

  char word[kLineSize];
  std::memcpy(word, line + start, static_cast<size_t>(cursor - start));
  word[cursor - start] = '\0';

  char completion[WordList::kWordSize];
  if (!commandWords.complete(word, completion) && !hostWords.complete(word, completion) &&
      !fileWords.complete(word, completion))
    return;

  // A completion that would not fit the line is refused.
  const int32_t completionLength = static_cast<int32_t>(std::strlen(completion));
  const int32_t tailLength = lineLength - cursor;
  if (start + completionLength + tailLength > kMaxLength) return;

  char rebuilt[kLineSize] = {};
  std::memcpy(rebuilt, line, static_cast<size_t>(start));
  std::memcpy(rebuilt + start, completion, static_cast<size_t>(completionLength));
  std::memcpy(rebuilt + start + completionLength, line + cursor, static_cast<size_t>(tailLength));
  std::memcpy(line, rebuilt, sizeof line);
  cursor = start + completionLength;
  lineLength = start + completionLength + tailLength;
}

void CommandLine::handleKey(int32_t code) {
  if (code >= 'A' && code <= 'Z') code += 32;
  echo();
  if (code == 0) return;

  switch (code) {
    case VK_HOME_KEY:
      cursor = 0;
      return;
    case VK_END_KEY:
      cursor = lineLength;
      return;
    case VK_TAB:
      completeWord();
      return;
    case VK_UP_KEY:
      if (historyCount == 0) return;
      recallHistory(historyIndex);
      if (historyIndex > 1) --historyIndex;
      return;
    case VK_DOWN_KEY:
      if (historyCount == 0) return;
      recallHistory(historyIndex);
      if (historyIndex < historyCount) ++historyIndex;
      return;
    case VK_BACKSPACE:
      if (lineLength > 0 && cursor > 0) {
        std::memmove(line + cursor - 1, line + cursor, static_cast<size_t>(lineLength - cursor + 1));
        --cursor;
        --lineLength;
      }
      echo();
      return;
    case VK_DELETE_KEY:
      if (lineLength > 0 && cursor < lineLength) {
        std::memmove(line + cursor, line + cursor + 1, static_cast<size_t>(lineLength - cursor));
        --lineLength;
      }
      echo();
      return;
    default:
      break;
  }

  if (code > kPunctuationBase) code -= kPunctuationShift;
  if (code == VK_ENTER) {
    if (lineLength > 0) enterLine();
    return;
  }
  if (lineLength >= kMaxLength) return;
  if (code == VK_LEFT_KEY) {
    if (cursor > 0) --cursor;
    return;
  }
  if (code == VK_RIGHT_KEY) {
    if (cursor < lineLength) ++cursor;
    return;
  }
  if (code < 32) return;

  std::memmove(line + cursor + 1, line + cursor, static_cast<size_t>(lineLength - cursor + 1));
  line[cursor] = static_cast<char>(code);
  ++cursor;
  ++lineLength;
  echo();
}
