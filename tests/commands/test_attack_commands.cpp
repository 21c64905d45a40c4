// crack, decrypt, abort and login, typed into a running fixture level.
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetNames.h"
#include "support/LevelSessionTest.h"
#include "world/AttackSpeeds.h"

namespace {

// Gives each test a freshly written and running level, whose hosts (bank, gate, vault, pub) the
// tests then adjust through host() before typing commands.
class AttackTest : public LevelSessionTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, and the level has to be written before it can be started.
    LevelSessionTest::SetUp();
    writeHostsLevel();
    startWrittenLevel();
  }
};

TEST_F(AttackTest, CrackSessionRevealsThePasswordAndHacksTheHost) {
  level->player.passwordCrackerVersion = 4;  // 3 seconds a character
  // A host counts as hacked only with both flags set, so presetting this one lets the password
  // crack alone complete the hack.
  host("bank").keyDecrypted = 1;
  commandTicked("crack bank");
  EXPECT_EQ(session.level.console.currentCommand, CMD_CRACK);
  EXPECT_EQ(session.level.console.selectedHost, hostIndex("bank"));
  EXPECT_EQ(session.level.traceTimer.totalSeconds, 50);
  EXPECT_EQ(session.kept.crackSecondsPerChar, 3);
  EXPECT_EQ(host("bank").traceTime, 30);  // only cracker version 1 wears the host down

  // Three characters at 3 seconds each need 9 seconds. Nothing is revealed yet at 3000 ms, and the
  // further 7000 ms bring the total to 10 seconds, past the end of the job.
  runFor(3000);
  EXPECT_EQ(session.level.crackJob.revealed, 0);
  runFor(7000);  // past 9 whole seconds: all three found
  EXPECT_EQ(session.level.crackJob.idle, 1);
  EXPECT_EQ(currentRow(level->crackerWindow), "match  : abc");
  EXPECT_EQ(soundRequests(kSoundHit), 0);  // sound effects are off
  // The job is already idle here, but the hack is credited by a later tick, so the host and player
  // checks have to follow this call.
  tickAfter();  // completion
  EXPECT_EQ(host("bank").passwordCracked, 1);
  EXPECT_EQ(session.level.traceTimer.active, 0);
  EXPECT_EQ(windowText(level->traceWindow), "trace monitor  : idle ");
  EXPECT_EQ(level->player.targetsHacked, 1);
  EXPECT_EQ(level->player.hIQ, 100);
  EXPECT_EQ(session.level.console.selectedHost, -1);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  expectConsole("crack_bank");
}

TEST_F(AttackTest, CrackerVersionsWearTheTraceTimeDownOnlyAtVersionOne) {
  struct Case {
    int version, traceBefore, traceAfter;
  } cases[] = {{1, 30, 24}, {2, 30, 30}, {4, 30, 30}, {1, 4, 4}, {1, 1, 1}, {1, 0, 1}};
  for (const Case& c : cases) {
    // Ends the crack left running by the previous case, so that each case starts its own attack.
    level->executeSystemCommand(session, CMD_ABORT, "");
    level->player.passwordCrackerVersion = c.version;
    host("gate").traceTime = c.traceBefore;
    level->executeSystemCommand(session, CMD_CRACK, "gate");
    EXPECT_EQ(session.level.crackJob.idle, 0);
    // Whole division gives 12, 6 and 3 seconds for versions 1, 2 and 4.
    EXPECT_EQ(session.kept.crackSecondsPerChar, 12 / c.version);
    EXPECT_EQ(host("gate").traceTime, c.traceAfter) << "version " << c.version << ", " << c.traceBefore;
  }
}

TEST_F(AttackTest, DecryptStartsTheDecrypterAtItsVersionSpeed) {
  // The rate doubles with each version, starting from 16 bits a second.
  const int rates[] = {16, 32, 64, 128, 256};
  for (int version = 1; version <= 5; ++version) {
    level->executeSystemCommand(session, CMD_ABORT, "");
    level->player.keyCrackerVersion = version;
    // Set again in each round because a decrypt lowers it to 24 at all five versions, unlike a
    // crack, which lowers it only at version 1.
    host("bank").traceTime = 30;
    level->executeSystemCommand(session, CMD_DECRYPT, "bank");
    EXPECT_EQ(session.level.console.currentCommand, CMD_DECRYPT);
    EXPECT_EQ(session.kept.decryptBitsPerSecond, rates[version - 1]);
    EXPECT_EQ(session.level.decryptJob.totalBits, 64);
    EXPECT_EQ(session.level.traceTimer.totalSeconds, 17);
    EXPECT_EQ(host("bank").traceTime, 24) << "version " << version;
  }
}

TEST_F(AttackTest, DecryptSessionDecodesTheKeyAndRefusesRepeats) {
  // With the password already cracked, decoding the key is the one step left before bank counts as
  // hacked.
  host("bank").passwordCracked = 1;
  commandTicked("decrypt bank");
  // A 64-bit key at 16 bits a second takes 4 seconds, so the job is still busy after 3990 ms and
  // done after 4010 ms.
  runFor(3990);
  EXPECT_EQ(session.level.decryptJob.idle, 0);
  runFor(20);
  EXPECT_EQ(session.level.decryptJob.idle, 1);
  tickAfter();
  EXPECT_EQ(host("bank").keyDecrypted, 1);
  EXPECT_EQ(windowText(level->traceWindow), "trace monitor  : idle");
  EXPECT_EQ(level->player.targetsHacked, 1);
  EXPECT_EQ(level->player.hIQ, 100);
  // Each command from here on must be refused; the idle jobs and the stopped trace timer below
  // show that none of them started an attack.
  commandTicked("decrypt bank");
  commandTicked("decrypt vault");   // no key, although hacked
  commandTicked("decrypt nowhere");
  commandTicked("crack pub");       // public: cracked from the start
  commandTicked("crack vault");     // "none"
  expectConsole("decrypt_bank");
  EXPECT_EQ(session.level.decryptJob.idle, 1);
  EXPECT_EQ(session.level.crackJob.idle, 1);
  EXPECT_EQ(session.level.traceTimer.active, 0);
}

TEST_F(AttackTest, RefusalsInsideCrackStartNothing) {
  // An empty password is a different case from the word "none", which the decrypt test tries on
  // the same host.
  host("vault").password[0] = '\0';
  const std::string longPassword(32, 'k');
  snprintf(host("gate").password, sizeof host("gate").password, "%s", longPassword.c_str());
  commandTicked("crack");
  commandTicked("crack vault");
  commandTicked("crack gate");  // one character more than the cracker holds
  expectConsole("crack_refusals");
  EXPECT_EQ(session.level.crackJob.idle, 1);
  EXPECT_EQ(session.level.traceTimer.active, 0);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  EXPECT_EQ(host("gate").traceTime, 2);
  // The host can still be entered with its password.
  commandTicked("login " + longPassword.substr(0, 20) + " gate");
  EXPECT_FALSE(host("gate").isHacked());  // a typed line holds 57 characters: this one is cut
  // Handing the argument over directly avoids the length limit of a typed line, so all 32
  // characters arrive. A password too long for the cracker still opens the host by login.
  level->executeSystemCommand(session, CMD_LOGIN, (longPassword + " gate").c_str());
  EXPECT_TRUE(host("gate").isHacked());
}

// A wrong password halves the trace time, rounded up: 2 becomes 1, 5 becomes 3 and 1 stays 1.
// Incomplete arguments and unknown hosts cost nothing, and extra blanks or trailing words do not
// spoil a correct login.
TEST_F(AttackTest, LoginCases) {
  struct Case {
    const char* argument;
    const char* host;
    int traceBefore, traceAfter;
    bool hacked;
    const char* lastLine;
  } cases[] = {
      {"", "gate", 2, 2, false, "> Please type : login password hostname"},
      {"secret", "gate", 2, 2, false, "> Please type : login password hostname"},
      {"secret ", "gate", 2, 2, false, "> Please type : login password hostname"},
      {"secret nowhere", "gate", 2, 2, false, "> ERROR : destination host unreachable."},
      {"wrong gate", "gate", 2, 1, false, "> ERROR : wrong password!"},
      {"wrong gate", "gate", 5, 3, false, "> ERROR : wrong password!"},
      {"wrong gate", "gate", 1, 1, false, "> ERROR : wrong password!"},
      {"secret  gate trailing words", "gate", 9, 9, true, "> Type : [connect gate] to connect to this host."},
      {"abc vault", "vault", 9, 9, true, "> ERROR : host password already hacked."},
  };
  for (const Case& c : cases) {
    gvTargetHost& h = host(c.host);
    // Only vault starts out hacked. For gate the same two lines undo the successful login of an
    // earlier case, so the order of the rows does not matter to them.
    h.passwordCracked = std::string(c.host) == "vault";
    h.keyDecrypted = std::string(c.host) == "vault";
    // Cleared before each case, so the check after the loop speaks for the last row that uses
    // gate, the successful login.
    h.listed = 0;
    h.traceTime = c.traceBefore;
    level->consoleWindow->clear();
    level->executeSystemCommand(session, CMD_LOGIN, c.argument);
    const std::string shown = windowText(level->consoleWindow);
    // Trailing line breaks are dropped so that rfind finds the start of the last visible line. If
    // nothing was printed, npos + 1 wraps to 0 and the comparison sees an empty string.
    const size_t lastBreak = shown.find_last_not_of('\n');
    const std::string trimmed = shown.substr(0, lastBreak + 1);
    EXPECT_EQ(trimmed.substr(trimmed.rfind('\n') + 1), c.lastLine) << c.argument;
    EXPECT_EQ(h.traceTime, c.traceAfter) << c.argument;
    EXPECT_EQ(h.isHacked(), c.hacked) << c.argument;
    EXPECT_EQ(session.level.console.currentCommand, 0);
    EXPECT_EQ(session.level.traceTimer.active, 0);
  }
  EXPECT_EQ(host("gate").listed, 1);
  EXPECT_EQ(session.level.console.selectedHost, -1);  // login does not select the host
  EXPECT_EQ(level->player.hIQ, 0);             // nor does it count as a hack
  EXPECT_EQ(level->player.targetsHacked, 0);
}

TEST_F(AttackTest, LoginTranscript) {
  commandTicked("login secret");
  commandTicked("login secret ");
  commandTicked("login wrong gate");
  char completed[WordList::kWordSize] = {};
  // Checked between the wrong and the right login, which shows that a failed attempt is enough to
  // make the name available for completion.
  EXPECT_TRUE(level->commandLine.hostWords.complete("ga", completed));  // named: now known
  EXPECT_STREQ(completed, "gate");
  commandTicked("login secret gate");
  expectConsole("login");
}

TEST_F(AttackTest, AbortStopsTheAttackAndEveryTransferJob) {
  // With nothing running yet, this records what abort prints when there is no attack to stop.
  commandTicked("abort");
  // At version 1 a character takes 12 seconds, so the crack is still under way when abort comes
  // after 2 seconds.
  level->player.passwordCrackerVersion = 1;
  commandTicked("crack gate");
  runFor(2000);
  EXPECT_EQ(session.level.traceTimer.active, 1);
  commandTicked("abort");
  EXPECT_EQ(session.level.crackJob.idle, 1);
  EXPECT_EQ(session.level.traceTimer.active, 0);
  // The progress line keeps the time at which the trace stopped, and the idle line is added below
  // it.
  EXPECT_EQ(windowText(level->traceWindow), "trace progress : 00:47:94\ntrace monitor  : idle");
  EXPECT_EQ(session.level.console.selectedHost, -1);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  // Connected and moving data: the connection and its countdown stay.
  host("bank").passwordCracked = host("bank").keyDecrypted = 1;
  commandTicked("connect bank");
  // The three jobs are started directly and set partway, so that one abort meets a money transfer,
  // a download and an upload all in progress.
  session.level.transferJob.start(20, transferDollarsPerSecond(1));
  session.level.transferJob.remaining = 10.0;  // halfway
  session.level.downloadJob.start(100, fileMbPerSecond(1), 0);
  session.level.downloadJob.remaining = 40.0;
  session.level.uploadJob.start(5, fileMbPerSecond(1), 0);
  session.level.uploadJob.remaining = 3.0;
  level->executeSystemCommand(session, CMD_ABORT, "");
  level->consoleWindow->print("\n");
  EXPECT_EQ(session.level.console.connected, 1);
  EXPECT_EQ(session.level.traceTimer.active, 1);
  EXPECT_EQ(session.level.transferJob.remaining, kNoJob);
  EXPECT_EQ(session.level.downloadJob.remaining, kNoJob);
  EXPECT_EQ(session.level.uploadJob.remaining, kNoJob);
  // The sizes must be cleared along with the remaining amounts; one sum covers all three jobs.
  EXPECT_EQ(session.level.transferJob.size + session.level.downloadJob.size + session.level.uploadJob.size, 0);
  expectConsole("abort");
}

}  // namespace
