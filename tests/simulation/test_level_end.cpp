// Goals and the end of a level: winning with the 20-second exit that nothing
// cancels, losing, and the goals overlay.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/Input.h"
#include "simulation/Goals.h"
#include "support/LevelSessionTest.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

class LevelEnd : public LevelSessionTest {
 protected:
  // The file lab with its own goal list.
  void startWithGoals(const std::string& goals) {
    installFixtureLevel("filelab");
    writeFile("kvn-mission/filelab/goallist.txt", goals);
    loadInstalledLevel("filelab");
  }
  // One frame as the shell runs it: the two tests first, then the tick.
  // Returns 1 for lost, 2 for finished, 0 while the level goes on.
  int shellFrame() {
    if (level->levelLost(session)) return 1;
    if (level->levelFinished(session)) return 2;
    screenFrame();
    return 0;
  }
  static LevelGoal goal(int kind, const char* host, const char* file) {
    LevelGoal g;
    g.kind = kind;
    std::snprintf(g.hostName, sizeof g.hostName, "%s", host);
    std::snprintf(g.fileName, sizeof g.fileName, "%s", file);
    return g;
  }
};

TEST_F(LevelEnd, EachGoalKindHoldsByTheWorld) {
  startWithGoals("0\n0\n");
  struct Case {
    LevelGoal goal;
    bool holds;
  };
  // Kind 1 wants the file on the host, 2 wants it absent, 3 wants it among the player's own files,
  // 4 wants the host open and 5 wants it wiped. File names match by case. A missing host fails
  // even kind 2, although the file cannot be there.
  const Case cases[] = {
      {goal(1, "bank", "readme.txt"), true},  {goal(1, "bank", "README.TXT"), false},
      {goal(2, "bank", "readme.txt"), false}, {goal(2, "bank", "never.txt"), true},
      {goal(3, "x", "memo.txt"), false},      {goal(4, "bank", "x"), true},
      {goal(4, "vault", "x"), false},         {goal(5, "bank", "x"), false},
      {goal(9, "nohost", "x"), true},         // an unknown kind never stops a win
      {goal(1, "ghost", "readme.txt"), false}, {goal(2, "ghost", "never.txt"), false},  // no such host
      {goal(4, "ghost", "x"), false},         {goal(5, "ghost", "x"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.goal.kind) + " " + c.goal.hostName + " " + c.goal.fileName);
    EXPECT_EQ(goalHolds(*level, c.goal), c.holds);
  }
  EXPECT_NE(logText().find("\nUGameLevelManager::FindHost() - hostname error : ghost"), std::string::npos);

  // Kind 3 failed in the table; receiving the file turns it true, and the host name "x" plays no
  // part.
  typeLine("recv memo.txt");
  EXPECT_TRUE(goalHolds(*level, goal(3, "x", "memo.txt")));
  typeLines({"connect bank", "rehash"});
  EXPECT_TRUE(goalHolds(*level, goal(5, "bank", "x")));
}

TEST_F(LevelEnd, ALevelWithoutGoalsIsWonAtOnceAndEndsTwentySecondsLater) {
  startWithGoals("0\n0\n");
  const int32_t start = getTimeMs();
  EXPECT_EQ(shellFrame(), 0);
  EXPECT_EQ(session.level.console.levelExitPending, 1);
  EXPECT_EQ(session.level.console.levelExitTime, start);
  EXPECT_EQ(consoleLines(), "\n\nMission accomplished. Exiting in 20 seconds. Please wait...\n\nleaving in 20 s\n");
  EXPECT_NE(logText().find("\nUGameLevelManager::levelFinished() - all goals completed at : " + std::to_string(start)),
            std::string::npos);
  advanceClock(20000);
  EXPECT_EQ(shellFrame(), 0);
  advanceClock(1);
  EXPECT_EQ(shellFrame(), 2);
  EXPECT_NE(logText().find("\nUGameLevelManager::levelFinished() - level exited at : " + std::to_string(start + 20001)),
            std::string::npos);
}

// The console counts the exit wait down at 20 and 10 seconds and each of
// the last five, on the row the command line is echoed on: a command half
// typed at the time is echoed on the next row and leaves no stray copy.
TEST_F(LevelEnd, TheConsoleCountsTheExitWaitDown) {
  startWithGoals("0\n0\n");
  ASSERT_EQ(shellFrame(), 0);
  const std::string typed = "cat au";
  for (int ms = 250; ms <= 20000; ms += 250) {
    if (ms >= 4000 && ms - 4000 < 250 * static_cast<int>(typed.size())) {
      const char c = typed[(ms - 4000) / 250];
      pushKey(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    advanceClock(250);
    ASSERT_EQ(shellFrame(), 0) << ms;
  }
  EXPECT_EQ(consoleLines(),
            "\n\nMission accomplished. Exiting in 20 seconds. Please wait...\n\n"
            "leaving in 20 s\nleaving in 10 s\nleaving in 5 s\nleaving in 4 s\nleaving in 3 s\n"
            "leaving in 2 s\nleaving in 1 s\n");
  EXPECT_NE(currentRow(level->consoleWindow).find("cat au"), std::string::npos);
  advanceClock(1);
  EXPECT_EQ(shellFrame(), 2);
}

// The hidden command schedules the exit anew, and its countdown starts again.
TEST_F(LevelEnd, TheHiddenCommandCountsFromTwentyAgain) {
  startWithGoals("0\n0\n");
  ASSERT_EQ(shellFrame(), 0);
  advanceClock(12000);
  ASSERT_EQ(shellFrame(), 0);
  const size_t mark = consoleMark();
  typeLine("quirkyfoxjumpsnow");
  ASSERT_EQ(shellFrame(), 0);
  EXPECT_EQ(consoleSince(mark),
            "\n[vortel@localhost] quirkyfoxjumpsnow\n> opening a time vortex to the next mission ... in 20 seconds.\n\n"
            "leaving in 20 s");
}

TEST_F(LevelEnd, PlantingTheFileWinsTheLevel) {
  installFixtureLevel("msglab");
  writeFile("kvn-mission/msglab/goallist.txt", "0\n1\nplans.txt bank 1\nPlant the plans\nUpload plans.txt to the bank.\n");
  loadInstalledLevel("msglab");
  typeLine("recv plans.txt");
  typeLine("connect bank");
  typeLine("upload plans.txt");
  EXPECT_EQ(shellFrame(), 0);
  EXPECT_EQ(session.level.console.levelExitPending, 0);
  advanceClock(2000);
  EXPECT_EQ(shellFrame(), 0);  // the upload completes in this tick
  EXPECT_EQ(shellFrame(), 0);  // and the goal holds in the next frame
  ASSERT_EQ(session.level.console.levelExitPending, 1);
  EXPECT_NE(consoleLines().find("Mission accomplished. Exiting in 20 seconds. Please wait..."), std::string::npos);
  // The level goes on while the exit waits: commands still run.
  typeLine("ls");
  EXPECT_NE(consoleLines().find("> listing 2 file(s) on bank : "), std::string::npos) << consoleLines();
  advanceClock(20001);
  EXPECT_EQ(shellFrame(), 2);
}

TEST_F(LevelEnd, NothingCancelsAScheduledExit) {
  // Plant-a-file goal that holds from the start: readme.txt on the bank.
  startWithGoals("0\n1\nreadme.txt bank 1\nKeep the readme\nIt must stay on the bank.\n");
  EXPECT_EQ(shellFrame(), 0);
  ASSERT_EQ(session.level.console.levelExitPending, 1);
  typeLines({"connect bank", "del readme.txt"});
  EXPECT_FALSE(allGoalsHold(*level));
  advanceClock(20001);
  EXPECT_EQ(shellFrame(), 2);
}

TEST_F(LevelEnd, TheMoneyGoalWinsInTheFrameAfterTheTransfer) {
  startWithGoals("1100\n0\n");
  typeLine("connect bank");
  typeLine("transfer 100");
  EXPECT_EQ(shellFrame(), 0);
  EXPECT_EQ(session.level.console.levelExitPending, 0);
  advanceClock(5000);
  EXPECT_EQ(shellFrame(), 0);  // the transfer books the money in this tick
  EXPECT_EQ(level->player.balance, 1100);
  EXPECT_EQ(session.level.console.levelExitPending, 0);
  EXPECT_EQ(shellFrame(), 0);
  EXPECT_EQ(session.level.console.levelExitPending, 1);
}

TEST_F(LevelEnd, TheHiddenCommandSchedulesTheExitAnew) {
  // The vault goal stays unmet, so only the typed command can schedule an exit.
  startWithGoals("0\n1\nx vault 4\nHack the vault\nIt never happens here.\n");
  typeLine("quirkyfoxjumpsnow");
  advanceClock(15000);
  typeLine("quirkyfoxjumpsnow");  // takes the exit time anew
  // Now 30 seconds after the first command but 15 after the second. Had the first time stood, the
  // next frame would end the level.
  advanceClock(15000);
  EXPECT_EQ(shellFrame(), 0);
  // 15000 + 6000 = 21000 ms after the second command, past the 20000 ms wait.
  advanceClock(6000);
  EXPECT_EQ(shellFrame(), 2);
}

TEST_F(LevelEnd, LosingConditions) {
  startWithGoals("0\n1\nx vault 4\nHack the vault\nNot yet.\n");
  EXPECT_EQ(level->levelLost(session), 0);

  session.level.traced = 1;
  EXPECT_EQ(level->levelLost(session), 1);
  EXPECT_EQ(session.level.traced, 0);  // the test clears it
  EXPECT_EQ(level->levelLost(session), 0);

  level->player.balance = 0;
  EXPECT_EQ(level->levelLost(session), 1);
  level->player.balance = 1;
  EXPECT_EQ(level->levelLost(session), 0);

  session.level.trace.globalTrace = 1999.9f;
  EXPECT_EQ(level->levelLost(session), 0);
  session.level.trace.globalTrace = 2000.0f;
  EXPECT_EQ(level->levelLost(session), 1);
  EXPECT_NE(logText().find("\nUGameLevelManager::levelLost() - player lost!"), std::string::npos);
}

TEST_F(LevelEnd, TheLossSaysWhyForTheFailedScreen) {
  startWithGoals("0\n1\nx vault 4\nHack the vault\nNot yet.\n");
  // The trace a command starts belongs to the host it was started on.
  typeLine("crack vault");
  EXPECT_EQ(session.level.traceTimer.host, level->FindHost("vault"));
  session.level.traceTimer.start(1, CMD_CONNECT, level->FindHost("bank"));
  for (int i = 0; i < 100 && !session.level.traced; ++i) {
    advanceClock(20);
    screenFrame(20);
  }
  EXPECT_EQ(level->levelLost(session), 1);
  EXPECT_STREQ(session.level.lossReason, "Traced by bank : its trace countdown ran out before you logged out.");
  // A crack's or a decryption's own trace says what it was waiting for.
  session.level.traceTimer.start(1, CMD_CRACK, level->FindHost("vault"));
  session.level.traced = 1;
  session.level.traceTimer.expired = 1;
  EXPECT_EQ(level->levelLost(session), 1);
  EXPECT_STREQ(session.level.lossReason, "Traced by vault : its trace countdown ran out before the password was found.");
  session.level.traceTimer.start(1, CMD_DECRYPT, level->FindHost("bank"));
  session.level.traced = 1;
  EXPECT_EQ(level->levelLost(session), 1);
  EXPECT_STREQ(session.level.lossReason, "Traced by bank : its trace countdown ran out before the key was decrypted.");

  struct Case {
    int traced, balance;
    float globalTrace;
    const char* reason;
  } cases[] = {
      {1, 100, 0, "Traced : the trace countdown ran out."},  // a trace of no host
      {0, 0, 0, "Your account reached 0 $ : every minute of a mission costs 10 $."},
      {0, -20, 2500, "Your account reached -20 $ : every minute of a mission costs 10 $."},
      {0, 100, 2000, "Traced by the global trace : the hosts' logs filled the bar. Delete them with killtrace."},
  };
  for (const Case& c : cases) {
    session.level.traceTimer.stop();
    session.level.traced = c.traced;
    level->player.balance = c.balance;
    session.level.trace.globalTrace = c.globalTrace;
    EXPECT_EQ(level->levelLost(session), 1) << c.reason;
    EXPECT_STREQ(session.level.lossReason, c.reason);
  }
}

TEST_F(LevelEnd, TracedDuringTheWaitLosesTheLevel) {
  startWithGoals("0\n0\n");
  EXPECT_EQ(shellFrame(), 0);
  advanceClock(5000);
  session.level.traced = 1;
  EXPECT_EQ(shellFrame(), 1);
}

TEST_F(LevelEnd, BrokeByTheMinuteChargeLosesInTheNextFrame) {
  startWithGoals("0\n1\nx vault 4\nHack the vault\nNot yet.\n");
  // Exactly one minute's charge, so the first charge leaves 0 $, which already loses.
  level->player.balance = 10;
  advanceClock(60000);
  EXPECT_EQ(shellFrame(), 0);  // the level clock now shows 1:00
  EXPECT_EQ(shellFrame(), 0);  // the minute is charged
  EXPECT_EQ(level->player.balance, 0);
  EXPECT_EQ(shellFrame(), 1);
}

TEST_F(LevelEnd, TheOpenOverlayTicksABoxInTheFrameTheDownloadCompletes) {
  startWithGoals("0\n1\nreadme.txt x 3\nGet the readme\nDownload it from the bank.\n");
  typeLines({"connect bank", "download readme.txt"});
  pushKey(114);  // F3
  screenFrame();
  ASSERT_EQ(session.level.tick.goalsOpen, 1);
  // No money goal (0 holds from the start): the first row is the readme's.
  EXPECT_EQ(std::string(level->goalsWindow->rowText(3)), " [ ] Get the readme");
  advanceClock(1000);
  screenFrame();
  EXPECT_EQ(level->localFileCount, 1);
  EXPECT_EQ(std::string(level->goalsWindow->rowText(3)), " [X] Get the readme");
  EXPECT_EQ(windowLines(*level->goalsWindow).find("Get $"), std::string::npos);
}

TEST_F(LevelEnd, GoalsOverlayText) {
  startWithGoals(
      "500\n4\n"
      "memo.txt x 3\nGet the memo\nReceive memo.txt from your contact.\n"
      "x bank 4\nOwn the bank\nIt is open to everyone.\n"
      "x vault 5\nEmpty the vault\nDelete every file.\n"
      "x x 7\nA note\nWithout a box.\n");
  // Called directly, so the rows are written without opening the overlay by key.
  level->goalsOverlayStep();
  std::string text = windowLines(*level->goalsWindow);
  typeLine("recv memo.txt");
  // 100 $ is below the 500 $ goal while memo.txt has arrived, so the second text shows a met file
  // goal beside an unmet money goal.
  level->player.balance = 100;
  level->goalsOverlayStep();
  text += windowLines(*level->goalsWindow);
  // Both states are compared as one text, so a change to the overlay's wording or layout also
  // needs a new transcript.
  expectTranscript("goals_overlay", text);
}
