// connect and logout: refusals, the bounce link checks in their order, the
// countdown length, wearing the hosts down, prompts and completion words.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/AssetNames.h"
#include "support/LevelSessionTest.h"
#include "world/AttackSpeeds.h"

namespace {

class ConnectTest : public LevelSessionTest {
 protected:
  // The level files are written before the level starts from them, and the hosts are marked after
  // it. Both flags are set so that connect accepts bank and gate; the tests take one back to get a
  // refusal.
  void SetUp() override {
    LevelSessionTest::SetUp();
    writeHostsLevel();
    startWrittenLevel();
    for (const char* name : {"bank", "gate"}) host(name).passwordCracked = host(name).keyDecrypted = 1;
  }
  void link(std::initializer_list<const char*> names) {
    session.kept.bounceCount = 0;
    for (const char* n : names) session.kept.bounceLink[session.kept.bounceCount++] = hostIndex(n);
  }
  std::string fileWords() const {
    std::string s;
    const WordList& w = level->commandLine.fileWords;
    for (int i = 0; i < w.count; ++i) s += std::string(i ? " " : "") + w.words[i];
    return s;
  }
};

TEST_F(ConnectTest, SessionWithRefusalsConnectionAndLogout) {
  host("gate").passwordCracked = 0;
  // Placed by hand, so the completion words can show local files joined to the host's while
  // connected and standing alone after logout.
  level->localFiles[0] = HostFile{"notes.txt", "x", 1};
  level->localFileCount = 1;
  gSettings.sfxOn = 1;
  commandTicked("connect");
  commandTicked("connect nowhere");
  commandTicked("connect gate");
  EXPECT_EQ(session.level.console.connected, 0);
  EXPECT_EQ(session.level.console.selectedHost, -1);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  EXPECT_EQ(soundRequests(kSoundConnect), 0);  // refused before the sound

  commandTicked("connect bank");
  EXPECT_EQ(session.level.console.connected, 1);
  EXPECT_EQ(session.level.console.selectedHost, hostIndex("bank"));
  EXPECT_EQ(session.level.console.currentCommand, CMD_CONNECT);
  EXPECT_STREQ(level->commandLine.prompt, "[root@bank]");
  // The countdown takes the trace time as it was before this connection wore it down: 30 here,
  // though the host is at 24 afterwards.
  EXPECT_EQ(session.level.traceTimer.totalSeconds, 30);
  EXPECT_EQ(host("bank").traceTime, 24);
  EXPECT_EQ(host("bank").traceLog, 1);
  EXPECT_EQ(fileWords(), "ledger.txt motd.txt notes.txt");
  EXPECT_EQ(soundRequests(kSoundConnect), 1);

  commandTicked("logout");
  EXPECT_EQ(session.level.console.connected, 0);
  EXPECT_EQ(session.level.traceTimer.active, 0);
  EXPECT_STREQ(level->commandLine.prompt, "[vortel@localhost]");
  EXPECT_EQ(currentRow(level->traceWindow), "trace monitor  : idle");
  EXPECT_EQ(fileWords(), "notes.txt");
  EXPECT_EQ(soundRequests(kSoundDisconnect), 1);
  ASSERT_NE(level->iconWindow, nullptr);
  EXPECT_EQ(level->iconWindow->x, 300);
  EXPECT_EQ(level->iconWindow->width, 64);

  commandTicked("connect pub");  // public: guest prompt, no trace log left
  EXPECT_STREQ(level->commandLine.prompt, "[guest@pub]");
  EXPECT_EQ(host("pub").traceLog, 0);
  commandTicked("logout");
  commandTicked("logoff");
  EXPECT_EQ(fileWords(), "");
  expectConsole("connect_session");
}

TEST_F(ConnectTest, PasswordNoneGivesTheGuestPrompt) {
  // The guest prompt does not depend on the host being public: vault shows it and still keeps a
  // trace log.
  commandTicked("connect vault");
  EXPECT_STREQ(level->commandLine.prompt, "[guest@vault]");
  EXPECT_EQ(host("vault").traceLog, 1);  // not public
}

TEST_F(ConnectTest, BouncedCountdownIsWeightedAndMultipliedByTheFirewall) {
  level->player.firewallVersion = 2;
  link({"wall", "vault"});  // FIREWALL 10 counts twice, ATM 20 once
  commandTicked("connect bank");
  // (30 + 20 + 20) * 2 = 140 seconds. The firewall version multiplies the whole sum, target
  // included.
  EXPECT_EQ(session.level.traceTimer.totalSeconds, (30 + 10 * 2 + 20) * 2);
  EXPECT_EQ(host("bank").traceTime, 24);
  // A hop loses 3 seconds, 10 to 7 and 20 to 17, while the target loses a fifth, 30 to 24.
  EXPECT_EQ(host("wall").traceTime, 7);
  EXPECT_EQ(host("vault").traceTime, 17);
  EXPECT_EQ(session.kept.bounceCount, 2);  // the link stays
  commandTicked("logout");

  level->player.firewallVersion = 1;
  link({"relay", "gate"});  // PROXY 10 counts four times, ROUTER 2 three times
  commandTicked("connect vault");
  // vault starts from 17, not 20, because it was a hop above, so the two halves cannot be swapped:
  // 17 + 40 + 6 = 63, times 1 for the firewall.
  EXPECT_EQ(session.level.traceTimer.totalSeconds, 17 + 10 * 4 + 2 * 3);
  EXPECT_EQ(host("vault").traceTime, 14);
  EXPECT_EQ(host("relay").traceTime, 7);
  EXPECT_EQ(host("gate").traceTime, 1);
}

// The target rows fit a loss of a fifth, cut to a whole number but at least 1: 30 - 6 = 24, 4 - 1
// = 3. A hop loses 3: 4 ends at 1, and 2 stops at 1 instead of going negative.
TEST_F(ConnectTest, WearingDownNeverGoesBelowOneSecond) {
  struct Case {
    int target, targetAfter, hop, hopAfter;
  } cases[] = {{30, 24, 10, 7}, {4, 3, 2, 1}, {1, 1, 1, 1}, {5, 4, 4, 1}};
  link({"wall"});
  for (const Case& c : cases) {
    host("bank").traceTime = c.target;
    host("wall").traceTime = c.hop;
    commandTicked("connect bank");
    EXPECT_EQ(host("bank").traceTime, c.targetAfter) << c.target;
    EXPECT_EQ(host("wall").traceTime, c.hopAfter) << c.hop;
    commandTicked("logout");
  }
}

TEST_F(ConnectTest, BadLinksAreRefusedAtTheFirstBadHostInLinkOrder) {
  host("gate").passwordCracked = 0;
  // wall is a good hop and comes first in two of the links, so its unchanged 10 below shows that
  // the link is checked through before any host is worn down.
  host("wall").traceTime = 10;
  link({"wall", "bank"});  // the target itself
  commandTicked("connect bank");
  link({"wall", "gate", "pub"});  // gate is not hacked: reported before pub
  commandTicked("connect bank");
  link({"pub", "gate"});  // a public server
  commandTicked("connect bank");
  expectConsole("bounce_refusals");
  EXPECT_EQ(session.level.console.connected, 0);
  EXPECT_EQ(session.level.console.selectedHost, -1);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  EXPECT_EQ(session.level.traceTimer.active, 0);
  EXPECT_EQ(host("bank").traceLog, 0);
  EXPECT_EQ(host("bank").traceTime, 30);
  EXPECT_EQ(host("wall").traceTime, 10);
  EXPECT_STREQ(level->commandLine.prompt, "[vortel@localhost]");
}

TEST_F(ConnectTest, LogoutEndsTheJobsThatNeedTheConnection) {
  commandTicked("connect bank");
  session.level.downloadJob.start(100, fileMbPerSecond(2), 0);
  session.level.downloadJob.remaining = 50.0;  // halfway: 100 Mb a second would end it in half a second
  session.level.transferJob.start(500, transferDollarsPerSecond(50));            // 1000 $ a second
  const int32_t balance = level->player.balance;
  // Run directly rather than typed, so the jobs stand as set above when it comes. The dispatcher
  // that ends a typed line with newlines is not involved, hence the print below.
  level->executeSystemCommand(session, CMD_LOGOUT, "");
  level->consoleWindow->print("\n");
  // Each job needed half a second, 50 at 100 and 500 at 1000, so three seconds would have finished
  // both.
  runFor(3000);
  EXPECT_EQ(level->localFileCount, 0);  // the download never completes
  EXPECT_EQ(level->player.balance, balance);
  EXPECT_EQ(host("bank").hostBalance, 1000);
  expectConsole("logout_jobs");
}

TEST_F(ConnectTest, TheHostsConnectMessageArrivesOnTheFirstConnectionOnly) {
  // Written after the level has started, so connect itself has to find the file.
  writeLevelFile("bank/msg_connect.pm", "hello from bank\n");
  commandTicked("connect vault");  // no message file: nothing arrives
  commandTicked("logout");
  EXPECT_EQ(level->inboxCount, 0);
  commandTicked("connect bank");
  ASSERT_EQ(level->inboxCount, 1);
  EXPECT_STREQ(level->inbox[0].path, "kvn-mission/lvl/bank/msg_connect.pm");
  commandTicked("logout");
  commandTicked("connect bank");
  EXPECT_EQ(level->inboxCount, 1);
}

}  // namespace
