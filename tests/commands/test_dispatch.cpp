// The dispatch of entered lines and the currentCommand slot: unknown words,
// "\n\n" after every line but clear, and which number a refusal shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/SimulationFixture.h"

namespace {

class DispatchTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    writeFixtureLevel();
    startLevel();
  }
};

TEST_F(DispatchTest, UnknownWordsAndTheBlankLineAfterEveryCommandButClear) {
  // Letter keys always type lower case; a capital word reaches the
  // dispatcher only as a ready line.
  CommandLine& line = world->commandLine;
  std::snprintf(line.command, sizeof line.command, "Crack");
  std::snprintf(line.argument, sizeof line.argument, "bank");
  line.lineReady = 1;
  world->dispatchCommandLine();
  EXPECT_EQ(line.lineReady, 0);
  EXPECT_EQ(world->crackJob.idle, 1);
  EXPECT_EQ(gConsole.currentCommand, 0);
  pushKey(VK_SPACE);  // a line of blanks: an empty first word
  frame();
  pushKey(VK_SPACE);
  frame();
  command("");
  command("dir");
  world->consoleWindow->print("\n");
  expectConsole("dispatch_unknown.txt");

  type("clear");
  const int echoRow = world->consoleWindow->cursorRow;
  type("\n");
  EXPECT_LE(world->consoleWindow->cursorRow, echoRow);  // nothing printed after clearing
}

TEST_F(DispatchTest, TheCommandSlotTellsWhichCommandHoldsTheConsole) {
  command("crack gate");
  EXPECT_EQ(gConsole.currentCommand, CMD_CRACK);
  command("decrypt bank");  // refused with the number of the crack
  EXPECT_EQ(world->decryptJob.idle, 1);
  command("ls");  // any accepted command frees the slot
  EXPECT_EQ(gConsole.currentCommand, 0);
  EXPECT_EQ(world->crackJob.idle, 0);  // the crack goes on
  runFor(2000);
  command("crack bank");  // accepted: the cracker and the countdown start afresh
  EXPECT_STREQ(world->crackJob.password, "abc");
  EXPECT_EQ(world->crackJob.revealed, 0);
  EXPECT_EQ(world->traceTimer.remainingMs, 50000);
  EXPECT_EQ(gConsole.selectedHost, hostIndex("bank"));
  command("abort");

  command("connect vault");
  command("crack gate");  // right after the connect: 4
  command("ls");
  command("crack gate");  // after another command: 0
  command("logout");
  command("connect vault");
  command("login secret gate");  // 4 and "system command in progress."
  command("ls");
  command("login secret gate");  // 0 and "logout first."
  command("connect bank");       // the countdown of the connection runs: 0
  EXPECT_FALSE(host("gate").isHacked());
  expectConsole("command_slot.txt");
}

TEST_F(DispatchTest, TheHiddenExitHoldsTheSlotUntilTheNextCommand) {
  command("quirkyfoxjumpsnow");
  EXPECT_EQ(gConsole.currentCommand, CMD_HIDDEN_EXIT);
  size_t mark = consoleMark();
  command("decrypt bank");
  EXPECT_TRUE(contains(consoleSince(mark),
                       "\n> ERROR[666] : can't load decrypter, system command in progress"));
  EXPECT_EQ(world->decryptJob.idle, 1);
  command("lslocal");
  command("decrypt bank");
  EXPECT_EQ(world->decryptJob.idle, 0);
  EXPECT_EQ(gConsole.currentCommand, CMD_DECRYPT);
}

}  // namespace
