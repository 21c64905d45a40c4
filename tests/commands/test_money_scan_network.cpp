// Wire transfers, scans, the network overviews and the housekeeping
// commands, played as typed sessions.
#include <gtest/gtest.h>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/Settings.h"
#include "support/LevelSessionTest.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

// Plays money transfers, scans, network overviews and housekeeping commands in the filelab level,
// and checks the text they print together with the balances, host flags and console state they
// change. The amount parser is tested directly, without a level, so its declaration here has to
// match the definition it links to. Tests that need a special situation write the host balance or
// the trace value straight into the level before typing.
int32_t parseTransferAmount(const char* text);

class MoneyScanNetwork : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    startFixtureLevel("filelab");
  }
};

TEST(TransferAmount, ReadsALeadingSignedNumber) {
  struct Case {
    const char* text;
    int32_t amount;
  };
  // Leading blanks and one sign are accepted and reading stops at the first character that is not
  // a digit, so "1 000" gives 1. Without digits the result is 0, and values out of range stop at
  // the int32_t limits. The lowest limit is written as a subtraction because 2147483648 does not
  // fit an int.
  const Case cases[] = {
      {"", 0},          {"abc", 0},      {"250", 250},     {"  42", 42},        {"-5", -5},
      {"+7", 7},        {"12abc", 12},   {"1 000", 1},     {"-", 0},            {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(parseTransferAmount(c.text), c.amount) << '"' << c.text << '"';
}

TEST_F(MoneyScanNetwork, TransferSession) {
  std::string text = consoleSession({"transfer 100"});  // not connected
  level->hosts[0].hostBalance = 200;
  typeLine("connect bank");
  text += consoleSession({"transfer 99999"});
  // Clipped to what the host holds.
  EXPECT_EQ(session.level.transferJob.size, 200);
  EXPECT_EQ(session.level.transferJob.rate, 20);
  EXPECT_EQ(session.level.console.currentCommand, CMD_TRANSFER);
  EXPECT_STREQ(level->transferWindow->rowText(1), "Xfering 200 $ [Balance : 200 $]");
  screenFrameAfter(10000);
  EXPECT_EQ(level->player.balance, 1000 + 200);
  EXPECT_EQ(level->player.hIQ, 200);
  EXPECT_EQ(level->hosts[0].hostBalance, 0);
  // An empty host refuses even a negative amount with the funds line.
  text += consoleSession({"transfer 10", "transfer -5"});
  expectTranscript("transfer_session", text);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  EXPECT_EQ(session.level.transferJob.remaining, kNoJob);
}

TEST_F(MoneyScanNetwork, TransferRefusesANegativeAmountAndMovesNothingForLetters) {
  typeLine("connect plaza");
  clearConsole();
  typeLine("transfer -5");
  EXPECT_NE(consoleLines().find("\n> failed to authorize (negative ammount)"), std::string::npos) << consoleLines();
  EXPECT_EQ(session.level.transferJob.remaining, kNoJob);
  EXPECT_EQ(session.level.console.currentCommand, 0);

  // Letters read as 0: the transfer starts and completes in its first frame.
  typeLine("transfer abc");
  screenFrame();
  EXPECT_EQ(session.level.transferJob.remaining, kNoJob);
  EXPECT_EQ(level->hosts[2].hostBalance, 300);
  EXPECT_EQ(level->player.balance, 1000);
}

// Vault is not listed at first. Scanning it sets the flag and adds its name to the completion
// words, which makes three.
TEST_F(MoneyScanNetwork, ScanShowsWhatIsKnown) {
  typeLine("scan vault");
  EXPECT_EQ(level->hosts[1].listed, 1);
  EXPECT_EQ(level->commandLine.hostWords.count, 3);
  // Each scan is read at once, before the next one writes to the same window.
  std::string scans = windowLines(*level->scanWindow);
  typeLine("scan bank");
  scans += windowLines(*level->scanWindow);
  typeLine("scan plaza");
  scans += windowLines(*level->scanWindow);
  expectTranscript("scan_windows", scans);

  // An unknown host leaves the scan window as it was.
  const std::string before = windowLines(*level->scanWindow);
  clearConsole();
  typeLine("scan nohost");
  EXPECT_EQ(consoleLines(), "[vortel@localhost] scan nohost\n> [nohost] destination host is unreachable.\n\n");
  EXPECT_EQ(windowLines(*level->scanWindow), before);
  EXPECT_NE(logText().find("\nUGameLevelManager::FindHost() - hostname error : nohost"), std::string::npos);
}

// The scan window follows the trace time of the host it shows as
// connections wear it down, its own or a bounce through it; the scan of
// another host is left alone.
TEST_F(MoneyScanNetwork, AnOpenScanShowsTheTraceTimeAsItWearsDown) {
  auto scanTrace = [this] {
    const std::string text = windowLines(*level->scanWindow);
    const size_t at = text.find("\ntracetime       : ");
    return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  };
  gSettings.sfxOn = 1;
  typeLine("scan bank");
  EXPECT_EQ(scanTrace(), "tracetime       : 30 s");
  typeLine("connect bank");
  EXPECT_EQ(scanTrace(), "tracetime       : 24 s");  // in the frame of the connection
  EXPECT_EQ(windowLines(*level->scanWindow).substr(0, 11), "scan: bank\n");
  typeLine("logout");
  typeLine("connect bank");
  EXPECT_EQ(scanTrace(), "tracetime       : 20 s");
  typeLine("logout");

  typeLine("scan vault");
  const std::string vault = windowLines(*level->scanWindow);
  typeLine("connect bank");
  screenFrameAfter(1000);
  EXPECT_EQ(windowLines(*level->scanWindow), vault);
  EXPECT_EQ(soundRequests(kSoundScan), 2);  // the refreshes play no scan sound
}

// The icon is checked through the log, where the name of the host type's asset must appear.
TEST_F(MoneyScanNetwork, ScanShowsTheHostTypeIcon) {
  typeLine("scan plaza");
  ASSERT_NE(level->iconWindow, nullptr);
  EXPECT_NE(logText().find(kIconEcom), std::string::npos);
  typeLine("scan vault");
  EXPECT_NE(logText().find(kIconAtm), std::string::npos);
}

TEST_F(MoneyScanNetwork, NetstatAndKilltrace) {
  std::string text = consoleSession({"netstat"});  // vault (2) is not known yet
  typeLine("scan vault");
  text += consoleSession({"netstat", "killtrace"});  // nobody traces the player yet
  typeLine("connect plaza");                     // public hosts keep no log
  text += consoleSession({"killtrace"});
  typeLines({"logout", "connect bank"});
  session.level.trace.globalTrace = 1000.0f;
  text += consoleSession({"killtrace", "killtrace"});
  expectTranscript("netstat_killtrace", text);
  EXPECT_EQ(level->hosts[0].traceLog, 0);
}

TEST_F(MoneyScanNetwork, HelpClearAndTheHiddenCommand) {
  typeLines({"help", "bouncehelp"});
  expectTranscript("help_pages", consoleLines());

  typeLine("cls");
  EXPECT_EQ(consoleLines(), "");
  typeLine("help");
  typeLine("clear");
  EXPECT_EQ(consoleLines(), "");

  advanceClock(5000);
  typeLine("quirkyfoxjumpsnow");
  EXPECT_EQ(consoleLines(),
            "[vortel@localhost] quirkyfoxjumpsnow\n"
            "> opening a time vortex to the next mission ... in 20 seconds.\n\n");
  EXPECT_EQ(session.level.console.levelExitPending, 1);
  EXPECT_EQ(session.level.console.currentCommand, CMD_HIDDEN_EXIT);
}
