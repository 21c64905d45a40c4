// The console command line: editing, history, Tab completion, the length
// limit and the split of an entered line.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "console/CommandLine.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "platform/headless/headless.h"

namespace {

// Types text as the window procedure would queue it: letters as their
// upper-case key codes, the punctuation keys as their own codes.
void type(CommandLine& line, const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    int code = static_cast<unsigned char>(*c);
    if (code >= 'a' && code <= 'z') code -= 32;
    else if (code == '.') code = 190;
    else if (code == '-') code = 189;
    else if (code == '/') code = 191;
    else if (code == ',') code = 188;
    line.handleKey(code);
  }
}

void press(CommandLine& line, int code, int times = 1) {
  for (int i = 0; i < times; ++i) line.handleKey(code);
}

std::unique_ptr<CommandLine> makeLine() {
  auto line = std::make_unique<CommandLine>();
  for (const char* word : {"crack", "decrypt", "connect", "logout", "login", "bouncehelp", "dl", "download"})
    line->commandWords.add(word);
  line->hostWords.add("bank");
  line->hostWords.add("bigcorp");
  line->fileWords.add("bank.txt");
  line->fileWords.add("zeta.log");
  return line;
}

TEST(CommandLine, LetterKeysTypeLowerCaseAndTabCompletes) {
  auto line = makeLine();
  type(*line, "CON");
  EXPECT_STREQ(line->line, "con");
  press(*line, VK_TAB);
  EXPECT_STREQ(line->line, "connect");
  EXPECT_EQ(line->cursor, 7);
  EXPECT_EQ(line->lineLength, 7);
}

TEST(CommandLine, PunctuationKeysAndIgnoredCodes) {
  auto line = makeLine();
  type(*line, "a.b-c/d,e");
  line->handleKey(187);  // "+"
  line->handleKey(186);  // "*"
  line->handleKey(16);   // shift: below 32, ignored
  line->handleKey(160);  // left shift: 16 after the punctuation shift, ignored
  type(*line, "09");
  EXPECT_STREQ(line->line, "a.b-c/d,e+*09");
}

struct CompletionCase {
  const char* typed;
  int leftMoves;  // Left presses before Tab
  const char* expected;
  int cursor;
};

TEST(CommandLine, TabSearchesCommandsThenHostsThenFiles) {
  const CompletionCase cases[] = {
      {"", 0, "crack", 5},                           // empty line: first keyword
      {"connect ", 0, "connect crack", 13},          // right after a blank: first keyword
      {"connect b", 0, "connect bouncehelp", 18},    // keywords win over the host bank
      {"scan bi", 0, "scan bigcorp", 12},            // then the host names
      {"cat ze", 0, "cat zeta.log", 12},             // then the file names
      {"d", 0, "decrypt", 7},
      {"do", 0, "download", 8},
      {"l", 0, "logout", 6},
      {"connect", 3, "connect", 4},                  // cursor inside a word: nothing
      {"con bank", 5, "connect bank", 7},            // before a blank: completes, keeps the rest
      {"qq", 0, "qq", 2},                            // no match: nothing changes
  };
  for (const CompletionCase& c : cases) {
    auto line = makeLine();
    type(*line, c.typed);
    press(*line, VK_LEFT_KEY, c.leftMoves);
    press(*line, VK_TAB);
    EXPECT_STREQ(line->line, c.expected) << "typed '" << c.typed << "'";
    EXPECT_EQ(line->cursor, c.cursor) << "typed '" << c.typed << "'";
    EXPECT_EQ(line->lineLength, static_cast<int>(std::strlen(c.expected))) << c.typed;
  }
}

TEST(CommandLine, CompletionThatWouldOverflowTheLineIsRefused) {
  auto line = makeLine();
  line->hostWords.add("averyveryverylonghostname");  // 25 characters
  type(*line, ("connect " + std::string(24, 'a') + " ave").c_str());  // the word starts at 33
  const std::string before = line->line;
  press(*line, VK_TAB);  // 33 + 25 = 58: one too many
  EXPECT_EQ(line->line, before);
  EXPECT_EQ(line->cursor, 36);
  press(*line, VK_BACKSPACE, 5);  // " ave" and one "a" gone
  type(*line, " ave");            // the word starts at 32: 32 + 25 = 57 fits exactly
  press(*line, VK_TAB);
  EXPECT_EQ(line->lineLength, CommandLine::kMaxLength);
  EXPECT_STREQ(line->line + 32, "averyveryverylonghostname");
}

struct SplitCase {
  const char* typed;
  const char* command;
  const char* argument;
};

TEST(CommandLine, EnterSplitsTheLineIntoCommandAndArgument) {
  const SplitCase cases[] = {
      {"cat  file one", "cat", "file one"},  // blanks after the word skipped, inner blank kept
      {" scan bank", "", "scan bank"},       // a leading blank: empty command
      {"ls", "ls", ""},
      {"dl x  ", "dl", "x  "},               // trailing blanks stay
  };
  for (const SplitCase& c : cases) {
    auto line = makeLine();
    type(*line, c.typed);
    EXPECT_EQ(line->getCommand(), nullptr);
    press(*line, VK_ENTER);
    ASSERT_EQ(line->isLineReady(), 1) << c.typed;
    EXPECT_STREQ(line->getCommand(), c.command) << c.typed;
    EXPECT_STREQ(line->getArgument(), c.argument) << c.typed;
    EXPECT_STREQ(line->line, "");
    EXPECT_EQ(line->lineLength, 0);
    EXPECT_EQ(line->cursor, 0);
    line->takeLine();
    EXPECT_EQ(line->isLineReady(), 0);
    EXPECT_EQ(line->getCommand(), nullptr);
    EXPECT_EQ(line->getArgument(), nullptr);
  }
}

TEST(CommandLine, EnterOnAnEmptyLineDoesNothing) {
  auto line = makeLine();
  press(*line, VK_ENTER);
  EXPECT_EQ(line->isLineReady(), 0);
  EXPECT_EQ(line->historyCount, 0);
}

TEST(CommandLine, HistoryWalksBackToTheOldestAndForwardToTheNewest) {
  auto line = makeLine();
  press(*line, VK_UP_KEY);  // no history: nothing
  EXPECT_STREQ(line->line, "");
  for (const char* entry : {"a", "b", "c"}) {
    type(*line, entry);
    press(*line, VK_ENTER);
  }
  const char* walk[][2] = {
      {"up", "c"}, {"up", "b"}, {"up", "a"}, {"up", "a"}, {"down", "a"}, {"down", "b"}, {"down", "c"}, {"down", "c"},
  };
  for (const auto& step : walk) {
    press(*line, std::strcmp(step[0], "up") == 0 ? VK_UP_KEY : VK_DOWN_KEY);
    EXPECT_STREQ(line->line, step[1]) << step[0];
    EXPECT_EQ(line->cursor, 1);
  }
}

TEST(CommandLine, HistoryKeepsTheLast20LinesRepeatsIncluded) {
  auto line = makeLine();
  type(*line, "same");
  press(*line, VK_ENTER);
  type(*line, "same");
  press(*line, VK_ENTER);
  EXPECT_EQ(line->historyCount, 2);
  for (int i = 0; i < 19; ++i) {
    type(*line, std::string(1, static_cast<char>('a' + i)).c_str());
    press(*line, VK_ENTER);
  }
  EXPECT_EQ(line->historyCount, 20);
  EXPECT_STREQ(line->history[0], "same");  // the first "same" was pushed out
  EXPECT_STREQ(line->history[19], "s");
  EXPECT_EQ(line->historyIndex, 20);
}

TEST(CommandLine, FullLineTakesNoCharactersAndNoCursorMoves) {
  auto line = makeLine();
  type(*line, std::string(60, 'x').c_str());
  EXPECT_EQ(line->lineLength, 57);
  EXPECT_EQ(std::strlen(line->line), 57u);
  press(*line, VK_LEFT_KEY);
  EXPECT_EQ(line->cursor, 57);
  press(*line, VK_HOME_KEY);  // Home and End still work
  EXPECT_EQ(line->cursor, 0);
  press(*line, VK_END_KEY);
  press(*line, VK_BACKSPACE);
  EXPECT_EQ(line->lineLength, 56);
  press(*line, VK_LEFT_KEY);
  EXPECT_EQ(line->cursor, 55);
}

TEST(CommandLine, EditingAtTheCursor) {
  auto line = makeLine();
  type(*line, "abcd");
  press(*line, VK_LEFT_KEY, 2);
  press(*line, VK_BACKSPACE);  // removes b
  EXPECT_STREQ(line->line, "acd");
  EXPECT_EQ(line->cursor, 1);
  press(*line, VK_DELETE_KEY);  // removes c
  EXPECT_STREQ(line->line, "ad");
  type(*line, "x");
  EXPECT_STREQ(line->line, "axd");
  EXPECT_EQ(line->cursor, 2);
  press(*line, VK_END_KEY);
  press(*line, VK_DELETE_KEY);  // at the end: nothing
  press(*line, VK_HOME_KEY);
  press(*line, VK_BACKSPACE);  // at the start: nothing
  press(*line, VK_RIGHT_KEY, 5);
  EXPECT_STREQ(line->line, "axd");
  EXPECT_EQ(line->cursor, 3);
}

TEST(CommandLine, PromptIsCutTo57Characters) {
  auto line = makeLine();
  const std::string longPrompt = "[" + std::string(80, 'n') + "@localhost]";
  line->setPrompt(longPrompt.c_str());
  EXPECT_EQ(std::strlen(line->prompt), 57u);
  EXPECT_EQ(std::string(line->prompt), longPrompt.substr(0, 57));
}

TEST(CommandLineEcho, RewritesThePromptAndLineWithABlinkingCursor) {
  headless::reset();
  resetGameClock();
  auto window = std::make_unique<gvWindow>(nullptr);
  window->create(10, 325, 560, 265, nullptr);
  auto line = makeLine();
  line->setPrompt("[neo@localhost]");
  line->setEchoWindow(window.get());

  headless::setClockMs(600);  // second half of the second: the mark shows
  type(*line, "ab");
  press(*line, VK_LEFT_KEY);
  line->handleKey(0);
  EXPECT_STREQ(window->rowText(0), "[neo@localhost] a|b");
  headless::setClockMs(1200);
  line->handleKey(0);
  EXPECT_STREQ(window->rowText(0), "[neo@localhost] a b");
  EXPECT_EQ(window->cursorRow, 0);

  press(*line, VK_ENTER);  // the final form, without the mark
  EXPECT_STREQ(window->rowText(0), "[neo@localhost] ab");
  headless::reset();
  resetGameClock();
}

TEST(CommandLineEcho, AFullLineBehindALongPromptStaysOnOneRow) {
  headless::reset();
  resetGameClock();
  // In an 80-column console a full row wraps when the next character (the
  // next frame's carriage return) arrives, so the echo must stay below 80.
  const struct {
    const char* prompt;
    const char* shown;
  } cases[] = {
      {"[root@evidence-locker]", "[root@evidence-locke"},  // 22 + blank + 57 + mark = 81
      {"[ninechars@localhost]", "[ninechars@localhost"},   // exactly 80
      {"[root@bank]", "[root@bank]"},                      // fits: shown whole
  };
  for (const auto& c : cases) {
    auto window = std::make_unique<gvWindow>(nullptr);
    window->create(10, 325, 560, 265, nullptr);
    auto line = makeLine();
    line->setPrompt(c.prompt);
    line->setEchoWindow(window.get());
    type(*line, std::string(57, 'x').c_str());
    for (int frame = 0; frame < 5; ++frame) line->handleKey(0);
    EXPECT_EQ(window->cursorRow, 0) << c.prompt;
    EXPECT_EQ(std::string(window->rowText(0)), std::string(c.shown) + " " + std::string(57, 'x') + " ");
  }
  headless::reset();
  resetGameClock();
}

}  // namespace
