// The dispatch of entered lines and the currentCommand slot: unknown words,
// "\n\n" after every line but clear, and which number a refusal shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/LevelSessionTest.h"

namespace {

class DispatchTest : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    writeHostsLevel();
    startWrittenLevel();
  }
};

TEST_F(DispatchTest, UnknownWordsAndTheBlankLineAfterEveryCommandButClear) {
  // Letter keys always type lower case; a capital word reaches the
  // dispatcher only as a ready line.
  CommandLine& line = level->commandLine;
  std::snprintf(line.command, sizeof line.command, "Crack");
  std::snprintf(line.argument, sizeof line.argument, "bank");
  line.lineReady = 1;
  level->dispatchCommandLine(session);
  EXPECT_EQ(line.lineReady, 0);
  EXPECT_EQ(session.level.crackJob.idle, 1);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  pushKey(VK_SPACE);  // a line of blanks: an empty first word
  tickAfter();
  pushKey(VK_SPACE);
  tickAfter();
  commandTicked("");
  commandTicked("dir");
  level->consoleWindow->print("\n");
  expectConsole("dispatch_unknown");

  typeTicked("clear");
  const int echoRow = level->consoleWindow->cursorRow;
  typeTicked("\n");
  EXPECT_LE(level->consoleWindow->cursorRow, echoRow);  // nothing printed after clearing
}

TEST_F(DispatchTest, TheCommandSlotTellsWhichCommandHoldsTheConsole) {
  commandTicked("crack gate");
  EXPECT_EQ(session.level.console.currentCommand, CMD_CRACK);
  commandTicked("decrypt bank");  // refused with the number of the crack
  EXPECT_EQ(session.level.decryptJob.idle, 1);
  commandTicked("ls");  // any accepted command frees the slot
  EXPECT_EQ(session.level.console.currentCommand, 0);
  EXPECT_EQ(session.level.crackJob.idle, 0);  // the crack goes on
  runFor(2000);
  commandTicked("crack bank");  // accepted: the cracker and the countdown start afresh
  EXPECT_STREQ(session.level.crackJob.password, "abc");
  EXPECT_EQ(session.level.crackJob.revealed, 0);
  EXPECT_EQ(session.level.traceTimer.remainingMs, 50000);
  EXPECT_EQ(session.level.console.selectedHost, hostIndex("bank"));
  commandTicked("abort");

  commandTicked("connect vault");
  commandTicked("crack gate");  // right after the connect: 4
  commandTicked("ls");
  commandTicked("crack gate");  // after another command: 0
  commandTicked("logout");
  commandTicked("connect vault");
  commandTicked("login secret gate");  // 4 and "system command in progress."
  commandTicked("ls");
  commandTicked("login secret gate");  // 0 and "logout first."
  commandTicked("connect bank");       // the countdown of the connection runs: 0
  EXPECT_FALSE(host("gate").isHacked());
  expectConsole("command_slot");
}

TEST_F(DispatchTest, TheHiddenExitHoldsTheSlotUntilTheNextCommand) {
  commandTicked("quirkyfoxjumpsnow");
  EXPECT_EQ(session.level.console.currentCommand, CMD_HIDDEN_EXIT);
  size_t mark = consoleMark();
  commandTicked("decrypt bank");
  EXPECT_TRUE(contains(consoleSince(mark),
                       "\n> ERROR[666] : can't load decrypter, system command in progress"));
  EXPECT_EQ(session.level.decryptJob.idle, 1);
  commandTicked("lslocal");
  commandTicked("decrypt bank");
  EXPECT_EQ(session.level.decryptJob.idle, 0);
  EXPECT_EQ(session.level.console.currentCommand, CMD_DECRYPT);
}

}  // namespace
