// Numbers a hostile level or profile can hold: kept to ranges the game's
// sums, rates and timers can hold, each cut logged, and money sums that
// saturate instead of wrapping round to a debt.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/PlayerProfile.h"
#include "support/LevelSessionTest.h"
#include "world/ValueRanges.h"

namespace {

// Base set-up runs first, then a complete level is written, so each test replaces just the files
// whose numbers it is about and loads the level afterwards.
class HostileNumbers : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    writeHostsLevel();
  }
};

TEST_F(HostileNumbers, LevelIniValuesAreKeptToTheirRanges) {
  // The fields follow the order of the numbers in level.ini: balance, password cracker, key
  // cracker, modem, firewall. In the third row -7 becomes 0, the lowest int becomes 1, 9 becomes
  // 5, the highest int becomes 4 and 6 becomes 5, so the ceiling differs from field to field.
  struct Case {
    const char* ini;
    int32_t balance, cracker, key, modem, firewall;
    const char* logged;  // one of the cut lines, "" when nothing is cut
  };
  const Case cases[] = {
      {"500 1 2 3 4", 500, 1, 2, 3, 4, ""},
      {"500 0 0 0 0", 500, 1, 1, 1, 1, "level.ini - firewall version 0 cut to 1"},
      {"-7 -2147483648 9 2147483647 6", 0, 1, 5, 4, 5, "level.ini - modem version 2147483647 cut to 4"},
      {"2147483647 -1 -1 -1 -1", 1000000000, 1, 1, 1, 1, "level.ini - balance 2147483647 cut to 1000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    // The level and the player go back to their start before each row, so no value from the row
    // before can pass for one that was just loaded. The log is emptied last, because a row without
    // cuts requires that "cut to" appears nowhere in it.
    level->clearLevel(session);
    resetNewGame(session, *level);
    writeLevelFile("level.ini", c.ini);
    clearLog();
    level->LoadLevel("lvl");
    EXPECT_EQ(level->player.balance, c.balance);
    EXPECT_EQ(level->player.passwordCrackerVersion, c.cracker);
    EXPECT_EQ(level->player.keyCrackerVersion, c.key);
    EXPECT_EQ(level->player.modemVersion, c.modem);
    EXPECT_EQ(level->player.firewallVersion, c.firewall);
    if (c.logged[0] != '\0') EXPECT_TRUE(contains(logText(), c.logged)) << logText();
    else EXPECT_FALSE(contains(logText(), "cut to"));
  }
}

// The table above shows version 0 loaded as 1; this follows the value into play. After one tick
// the countdown must be running, neither expired at once nor already counted as a trace.
TEST_F(HostileNumbers, FirewallZeroStillGivesACountdown) {
  writeLevelFile("level.ini", "500 1 1 1 0");
  startWrittenLevel();
  commandTicked("connect vault");  // a hacked host: the connection starts a trace
  tickAfter();
  EXPECT_TRUE(session.level.traceTimer.active) << consoleText();
  EXPECT_FALSE(session.level.traceTimer.expired);
  EXPECT_EQ(session.level.traced, 0);
}

// The host's 2147483647 is cut to 1000000000 on loading, and the transfer request is cut to what
// the host holds. Added to the player's 100, that would make 1000000100, so the account stops at
// its ceiling while the host is still emptied in full.
TEST_F(HostileNumbers, ARichHostCannotWrapTheAccount) {
  writeLevelFile("bank/system.def", "NORMAL abc 64 2147483647 30 90 30\n");
  writeLevelFile("level.ini", "100 -1 -1 4 -1");
  startWrittenLevel();
  EXPECT_EQ(host("bank").hostBalance, 1000000000);
  // Setting both flags by hand stands in for the crack and the decryption.
  host("bank").passwordCracked = host("bank").keyDecrypted = 1;
  commandTicked("connect bank");
  commandTicked("transfer 2147483647");
  EXPECT_EQ(session.level.transferJob.size, 1000000000);
  session.level.transferJob.rate = 100000000;  // the job's own arithmetic is what is tested, not its length
  runFor(11000);
  EXPECT_EQ(session.level.transferJob.remaining, kNoJob);
  EXPECT_EQ(level->player.balance, 1000000000);  // saturated, never a debt
  EXPECT_EQ(level->player.hIQ, 1000000000);
  EXPECT_EQ(host("bank").hostBalance, 0);
  EXPECT_EQ(session.level.traced, 0);
  // The floor mirrors the ceiling: the plain sum, -3147483648, does not fit in 32 bits.
  EXPECT_EQ(addMoney(-1000000000, INT_MIN), -1000000000);
}

TEST_F(HostileNumbers, AHugeModemVersionStillFinishesADownload) {
  writeLevelFile("level.ini", "100 -1 -1 2147483647 -1");
  startWrittenLevel();
  host("bank").passwordCracked = host("bank").keyDecrypted = 1;
  commandTicked("connect bank");
  commandTicked("download motd.txt");
  // The rate shows that the modem version was cut before the job was set up.
  EXPECT_EQ(session.level.downloadJob.rate, 200);
  runFor(3000);
  EXPECT_TRUE(contains(windowText(level->transferWindow), "Download completed."));
  EXPECT_EQ(level->localFileCount, 1);
}

TEST_F(HostileNumbers, MessageTimesAreKeptToADay) {
  // 1440 minutes are 86400 seconds, so both fields are limited to one day either way. The late
  // message falls due after 86400 + 59 seconds, the early one 172800 seconds before the level
  // starts.
  writeLevelFile("pm_list.txt", "2\n2147483647 59 late.pm\n-2147483648 -2147483648 early.pm\n0\n0\n0\n");
  writeLevelFile("pm/late.pm", "late\n");
  writeLevelFile("pm/early.pm", "early\n");
  level->LoadLevel("lvl");
  EXPECT_EQ(level->timedMessages[0].minutes, 1440);
  EXPECT_EQ(level->timedMessages[1].minutes, -1440);
  EXPECT_EQ(level->timedMessages[1].seconds, -86400);
  EXPECT_TRUE(contains(logText(), "pm_list.txt - message minutes 2147483647 cut to 1440"));
  level->resetConsoleState(session);
  // Message times count from the level start, which is set here because the level was loaded
  // directly.
  session.kept.levelStartSeconds = getTimeSeconds();
  runFor(3000);
  ASSERT_EQ(level->inboxCount, 1);  // the early one at once, the late one not for a day
  EXPECT_TRUE(contains(level->inbox[0].path, "early.pm"));
}

// A number past 32 bits is cut to the near end of its range, not wrapped
// round to some other number first (-3000000000 is 1294967296 in 32 bits).
TEST_F(HostileNumbers, NumbersPastThirtyTwoBitsAreCutNotWrapped) {
  // Most of these numbers would wrap to believable ones: 4294967396 to 100, 4294967796 to 500,
  // 4294967298 to 2. A range check made after wrapping would let them through.
  writeLevelFile("bank/system.def", "NORMAL abc 64 -3000000000 -3000000000 90 30\n");
  writeLevelFile("vault/system.def", "NORMAL abc 64 4294967396 4294967396 99999999999 -99999999999\n");
  writeLevelFile("level.ini", "4294967796 4294967298 -4294967295 -1 -1");
  writeLevelFile("pm_list.txt", "1\n-3000000000 4294967297 soon.pm\n0\n0\n0\n");
  writeLevelFile("pm/soon.pm", "soon\n");
  writeLevelFile("goallist.txt", "-3000000000\n4294967296\nmotd.txt bank 4294967297\ntitle\ndetail\n");
  level->LoadLevel("lvl");
  EXPECT_EQ(host("bank").hostBalance, 0);
  EXPECT_EQ(host("bank").traceTime, 1);
  EXPECT_EQ(host("vault").hostBalance, 1000000000);
  EXPECT_EQ(host("vault").traceTime, 86400);
  // Map positions are cut to the 16-bit range first; the fixed offsets of 10 and 50 are added
  // afterwards, so the results may lie outside it.
  EXPECT_EQ(host("vault").mapX, 32767 + 10);
  EXPECT_EQ(host("vault").mapY, -32768 + 50);
  EXPECT_EQ(level->player.balance, 1000000000);
  EXPECT_EQ(level->player.passwordCrackerVersion, 4);
  EXPECT_EQ(level->player.keyCrackerVersion, 1);
  ASSERT_EQ(level->timedMessageCount, 1);
  EXPECT_EQ(level->timedMessages[0].minutes, -1440);
  EXPECT_EQ(level->timedMessages[0].seconds, 86400);
  EXPECT_EQ(level->moneyGoal, 0);
  EXPECT_EQ(level->goalCount, 1);  // the count is cut to the table, then to the goals present
  // Wrapped, this would be 1, a kind that goals really use.
  EXPECT_EQ(level->goals[0].kind, INT32_MAX);
  const std::string log = logText();
  // The log must quote the number as the file has it, not its 32-bit remainder.
  EXPECT_TRUE(contains(log, "gvTargetHost::load() - vault - trace time 4294967396 cut to 86400")) << log;
  EXPECT_TRUE(contains(log, "pm_list.txt - message minutes -3000000000 cut to -1440")) << log;
  EXPECT_TRUE(contains(log, "level.ini - balance 4294967796 cut to 1000000000")) << log;

  writeLevelFile("targetlist.txt", "4294967297\n1 bank\n1 vault\n");
  level->LoadLevel("lvl");
  EXPECT_EQ(level->hostCount, 2);  // not the 1 that 4294967297 wraps to

  makeFolder("kvn-profiles");
  writeFile("kvn-profiles/profile1.pro", "1\nneo\n4294967297\n0\n-3000000000\n4294967296\n1\n1\n1\n1\n1\n0\n");
  ASSERT_EQ(loadProfile(session, *level, 0), INT32_MAX);  // the level: past the campaign, not level 1
  EXPECT_EQ(level->player.balance, 0);
  // 4294967296 would wrap to 0, so only a cut made on the full number gives the ceiling.
  EXPECT_EQ(level->player.hIQ, 1000000000);
}

TEST_F(HostileNumbers, ProfileNumbersAreKeptToTheirRanges) {
  makeFolder("kvn-profiles");
  // After the name come the level, targets hacked, balance, hIQ and the four versions, in the
  // order checked below.
  writeFile("kvn-profiles/profile1.pro", "1\nneo\n0\n-3\n2147483647\n-2147483648\n0\n99\n2147483647\n0\n-1\n0\n");
  ASSERT_EQ(loadProfile(session, *level, 0), 0);
  EXPECT_EQ(level->player.targetsHacked, 0);
  EXPECT_EQ(level->player.balance, 1000000000);
  EXPECT_EQ(level->player.hIQ, 0);
  EXPECT_EQ(level->player.passwordCrackerVersion, 1);
  EXPECT_EQ(level->player.keyCrackerVersion, 5);
  EXPECT_EQ(level->player.modemVersion, 4);
  EXPECT_EQ(level->player.firewallVersion, 1);
  // The leading line break ties the match to the start of a log line.
  EXPECT_TRUE(contains(logText(), "\nloadProfile() - modem version 2147483647 cut to 4"));
}

}  // namespace
