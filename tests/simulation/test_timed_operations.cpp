// Progress and completion of the wire transfer, the download, the upload,
// the crack and the decryption, driven by the game clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AssetNames.h"
#include "support/LevelSessionTest.h"
#include "world/AttackSpeeds.h"

namespace {

// Fixture for the three transfer jobs. Jobs are started directly on the session and then driven by
// clock and ticks, so these tests cover progress and completion without the checks of the typed
// commands.
class TimedTest : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    writeHostsLevel();
    startWrittenLevel();
    // Both halves of the bank's security are marked as done before connecting, so SetUp reaches
    // the connected state without running a crack or a decryption.
    host("bank").passwordCracked = host("bank").keyDecrypted = 1;
    commandTicked("connect bank");
    // The completion tests compare the whole window text, so lines left from connecting would
    // break them.
    level->transferWindow->clear();
  }
  // Starts a job as its command does once its checks pass (the commands
  // are tested with them).
  void startTransfer(int amount, int modem) {
    // Modem 1 gives 20 dollars a second and modem 4 gives 80, as the expected rows show: 1000
    // dollars take 50 s at modem 1, and 500 dollars take 6.25 s at modem 4.
    session.level.transferJob.start(amount, transferDollarsPerSecond(modem));
    session.level.console.currentCommand = CMD_TRANSFER;
  }
  // Returns void because ASSERT_GE needs it. If the bank lacks the file, the helper returns before
  // starting the job, while the calling test runs on.
  void startDownload(const char* name, int modem) {
    const gvTargetHost& h = host("bank");
    const int32_t index = h.findFile(name);
    ASSERT_GE(index, 0);
    session.level.downloadJob.start(h.files[index].size, fileMbPerSecond(modem), index);
    session.level.console.currentCommand = CMD_DOWNLOAD;
  }
  // The caller fills localFiles[localIndex] first, because the size is read from that slot here
  // and the index is kept in the job for completion.
  void startUpload(int localIndex, int modem) {
    session.level.uploadJob.start(level->localFiles[localIndex].size, fileMbPerSecond(modem), localIndex);
    session.level.console.currentCommand = CMD_UPLOAD;
  }
  std::string transferRow() const { return currentRow(level->transferWindow); }
  std::string transferText() const { return windowText(level->transferWindow); }
};

// At 20 dollars a second, 10 s move $200, shown as 20 + 1 percent with $800 left. At 49.99 s only
// 999 whole dollars have moved, so the job is still open, and the next tick carries it past 50 s.
TEST_F(TimedTest, WireTransferMovesTheMoneyAtTheModemRate) {
  const int32_t balance = level->player.balance;
  startTransfer(1000, 1);
  runFor(10000);
  EXPECT_EQ(transferRow(), "Percent Xfered : [21 %] [$800.00]");
  runFor(39990);
  EXPECT_EQ(transferRow(), "Percent Xfered : [100 %] [$1.00]");  // 99 % moved, shown as p + 1
  EXPECT_GT(session.level.transferJob.remaining, 0.0);
  tickAfter();
  EXPECT_EQ(transferText(), "Percent Xfered : [100 %]\nWire transfer completed.\nFinal balance : $0");
  // An idle job is recognised by kNoJob in remaining, not by zero, which is a valid amount for a
  // running job.
  EXPECT_EQ(session.level.transferJob.remaining, kNoJob);
  EXPECT_EQ(session.level.console.currentCommand, 0);
  // The points gained equal the dollars moved, and the same sum leaves the bank and reaches the
  // player.
  EXPECT_EQ(level->player.hIQ, 1000);
  EXPECT_EQ(level->player.balance, balance + 1000);
  EXPECT_EQ(host("bank").hostBalance, 0);
  EXPECT_EQ(session.level.console.connected, 1);  // the connection stays
}

// The moved amount is cut to whole dollars before the percentage is worked out. With $3 at modem
// 1, 100 ms move $2, which is 66 percent, shown as 67 with $1.00 left.
TEST_F(TimedTest, ProgressLinesFollowTheClockInWholeUnits) {
  struct Case {
    int amount, modem, ms;
    const char* row;
  } cases[] = {
      {1000, 1, 0, "Percent Xfered : [1 %] [$1000.00]"},
      {1000, 1, 49, "Percent Xfered : [1 %] [$1000.00]"},  // under a dollar moved
      {1000, 1, 50, "Percent Xfered : [1 %] [$999.00]"},
      {1000, 4, 6250, "Percent Xfered : [51 %] [$500.00]"},
      {3, 1, 100, "Percent Xfered : [67 %] [$1.00]"},
  };
  for (const Case& c : cases) {
    host("bank").hostBalance = 10000;
    startTransfer(c.amount, c.modem);
    advanceClock(c.ms);
    // The step is called directly after moving the clock, so the elapsed time is exactly c.ms. A
    // full tick could add frame time and blur the 49 ms and 50 ms boundary.
    level->wireTransferStep(session);
    EXPECT_EQ(transferRow(), c.row) << c.amount << " at modem " << c.modem << " after " << c.ms;
    // These transfers are stopped part way, so the job is set idle by hand before the next case
    // starts.
    session.level.transferJob.remaining = kNoJob;
  }
}

// A zero amount still runs as a job and ends with the normal completion text. The final balance of
// $1000 shows that the bank loses nothing.
TEST_F(TimedTest, TransferOfNothingCompletesInItsFirstFrame) {
  const int32_t balance = level->player.balance;
  startTransfer(0, 1);
  tickAfter();
  EXPECT_EQ(transferText(), "Percent Xfered : [100 %]\nWire transfer completed.\nFinal balance : $1000");
  EXPECT_EQ(level->player.balance, balance);
}

TEST_F(TimedTest, DownloadStoresACopyOnLocalhost) {
  startDownload("ledger.txt", 2);  // 100 Mb at 100 Mb a second
  runFor(500);
  EXPECT_EQ(transferRow(), "d/l stat : [51 %] 50 Mb(100 Mb)");
  // This brings the job to 990 ms of its 1000 ms, so nothing may be stored yet. The 20 ms that
  // follow cross the end.
  runFor(490);
  EXPECT_EQ(level->localFileCount, 0);
  runFor(20);
  EXPECT_EQ(transferText(),
            "d/l stat : [100 %]\nDownload completed.\nFile saved on localhost.");
  ASSERT_EQ(level->localFileCount, 1);
  EXPECT_STREQ(level->localFiles[0].name, "ledger.txt");
  EXPECT_STREQ(level->localFiles[0].path, host("bank").files[host("bank").findFile("ledger.txt")].path);
  EXPECT_EQ(host("bank").findFile("ledger.txt") >= 0, true);  // the source keeps its file
  EXPECT_EQ(level->commandLine.fileWords.count, 1);             // only the local files now
  EXPECT_STREQ(level->commandLine.fileWords.words[0], "ledger.txt");
  EXPECT_EQ(session.level.console.currentCommand, 0);

  level->transferWindow->clear();
  // The duplicate name is noticed only on completion: the download runs to 100 % and reports
  // itself completed before the save is refused, and the local list stays as it was.
  startDownload("ledger.txt", 4);
  runFor(1000);
  EXPECT_EQ(transferText(),
            "d/l stat : [100 %]\nDownload completed.\nFile not saved!\nReason : file already exists");
  EXPECT_EQ(level->localFileCount, 1);
}

TEST_F(TimedTest, DownloadsStopAtFiftyLocalFiles) {
  // The filler names differ from both downloaded names, so the duplicate rule cannot be what
  // refuses a file here.
  for (int i = 0; i < 49; ++i) {
    std::snprintf(level->localFiles[i].name, sizeof level->localFiles[i].name, "f%d", i);
  }
  level->localFileCount = 49;
  startDownload("ledger.txt", 4);
  runFor(1000);
  EXPECT_EQ(level->localFileCount, 50);
  EXPECT_STREQ(level->localFiles[49].name, "ledger.txt");
  level->transferWindow->clear();
  // Another file than ledger.txt is needed, since a second ledger.txt would be refused as already
  // existing instead of for lack of space.
  startDownload("motd.txt", 4);
  runFor(1000);
  EXPECT_EQ(transferText(),
            "d/l stat : [100 %]\nDownload completed.\nFile not saved!\nReason : no free space");
  EXPECT_EQ(level->localFileCount, 50);
}

TEST_F(TimedTest, UploadCopiesALocalFileToTheHost) {
  // The fields are name, path and size in Mb. The second entry has the name of a file the bank
  // already holds, for the duplicate case below.
  level->localFiles[0] = HostFile{"tool.exe", "somewhere/tool.exe", 200};
  level->localFiles[1] = HostFile{"motd.txt", "x", 10};
  level->localFileCount = 2;
  startUpload(0, 1);  // 200 Mb at 50 Mb a second
  runFor(1000);
  EXPECT_EQ(transferRow(), "u/l stat : [26 %] 50 Mb(200 Mb)");
  // Together with the first second this makes 4.01 s, just past the 4 s that 200 Mb need at 50 Mb
  // a second.
  runFor(3010);
  EXPECT_EQ(transferText(), "Percent d/l : [100 %]\nupload completed.\nFile saved on remote host.");
  gvTargetHost& bank = host("bank");
  ASSERT_EQ(bank.fileCount, 3);
  EXPECT_STREQ(bank.files[2].name, "tool.exe");
  EXPECT_STREQ(bank.files[2].path, "somewhere/tool.exe");
  EXPECT_EQ(level->localFileCount, 2);  // a copy
  const WordList& words = level->commandLine.fileWords;
  ASSERT_EQ(words.count, 3);  // the host's files
  EXPECT_STREQ(words.words[2], "tool.exe");

  level->transferWindow->clear();
  startUpload(1, 4);
  runFor(100);
  EXPECT_EQ(transferText(),
            "Percent d/l : [100 %]\nupload completed.\nFile not saved!\nReason : file already exists");

  // Filling starts at the current count, so the bank's real files, including the uploaded one,
  // keep their slots. One free slot remains for one.txt, and two.txt then meets the limit of 50.
  for (int i = bank.fileCount; i < 49; ++i) {
    std::snprintf(bank.files[i].name, sizeof bank.files[i].name, "h%d", i);
  }
  bank.fileCount = 49;
  level->localFiles[0] = HostFile{"one.txt", "x", 1};
  startUpload(0, 4);
  runFor(100);
  EXPECT_EQ(bank.fileCount, 50);
  level->transferWindow->clear();
  level->localFiles[0] = HostFile{"two.txt", "x", 1};
  startUpload(0, 4);
  runFor(100);
  EXPECT_EQ(transferText(),
            "Percent d/l : [100 %]\nupload completed.\nFile not saved!\nReason : no free space");
  EXPECT_EQ(bank.fileCount, 50);
}

// The exit prompt stops the job from being stepped, but the clock goes on. The row stays at the 25
// Mb reached after 500 ms, and the first tick after the prompt closes finds more than 2 s elapsed
// and completes the download.
TEST_F(TimedTest, TheExitPromptHoldsTransfersBackWithoutLosingTime) {
  startDownload("ledger.txt", 1);  // 100 Mb at 50 Mb a second: 2 s
  runFor(500);
  pushKey(VK_ESCAPE);
  runFor(3000);
  EXPECT_EQ(level->localFileCount, 0);
  EXPECT_EQ(transferRow(), "d/l stat : [26 %] 25 Mb(100 Mb)");
  pushKey(VK_ESCAPE);
  tickAfter();
  EXPECT_EQ(level->localFileCount, 1);  // recomputed from the start time
}

// Unlike the exit prompt, a pause shifts the job's time. The 2 s download has played 1000 ms
// before the pause, 20 ms around it and 970 ms after, so at 1990 ms it is still open and the last
// 20 ms finish it.
TEST_F(TimedTest, APauseTakesNoTimeFromTheJobs) {
  startDownload("ledger.txt", 1);
  runFor(1000);
  const std::string before = transferRow();
  EXPECT_EQ(before, "d/l stat : [51 %] 50 Mb(100 Mb)");
  const int32_t traceLeft = session.level.traceTimer.remainingMs;
  pushKey(VK_PAUSE_KEY);
  tickAfter();
  runFor(30000, 100);
  pushKey(VK_PAUSE_KEY);
  tickAfter();
  EXPECT_EQ(transferRow(), "d/l stat : [51 %] 50 Mb(100 Mb)");
  // The resuming frame itself takes nothing from the countdown. The time played around the pause
  // is charged in the following tick, so both values must be checked in this order.
  EXPECT_EQ(session.level.traceTimer.remainingMs, traceLeft);
  tickAfter();
  EXPECT_EQ(session.level.traceTimer.remainingMs, traceLeft - 20);  // the two frames around the pause
  runFor(970);
  EXPECT_EQ(level->localFileCount, 0);
  runFor(20);
  EXPECT_EQ(level->localFileCount, 1);
}

// Fixture for cracks and decryptions, which are started through commands here. The player is not
// connected and no host is opened in advance.
class CompletionTest : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    writeHostsLevel();
    startWrittenLevel();
  }
};

TEST_F(CompletionTest, HackingAHostEarnsThePointsOfItsType) {
  const int points[] = {100, 200, 300, 400, 150, 500, 400};
  for (int type = 0; type < 7; ++type) {
    gvTargetHost& bank = host("bank");
    bank.type = type;
    // With the password already known, the decryption supplies the missing half and completes the
    // hack. Clearing keyDecrypted lets the same host be hacked again in the next pass.
    bank.passwordCracked = 1;
    bank.keyDecrypted = 0;
    const int32_t hIQ = level->player.hIQ;
    level->executeSystemCommand(session, CMD_DECRYPT, "bank");
    // The bank's key takes 4 s, so 4.1 s in 100 ms frames are enough to finish it.
    runFor(4100, 100);
    EXPECT_EQ(bank.keyDecrypted, 1);
    EXPECT_EQ(level->player.hIQ - hIQ, points[type]) << "type " << type;
  }
  // The count goes up once per completed hack, even though the same host was used for the seven
  // types.
  EXPECT_EQ(level->player.targetsHacked, 7);
}

// Points and the hacked count depend on both halves being done, in either order. The decryption
// alone changes only keyDecrypted, and the later crack brings the 100 points.
TEST_F(CompletionTest, HalfAHackEarnsNothingUntilTheOtherHalf) {
  level->player.passwordCrackerVersion = 4;
  level->executeSystemCommand(session, CMD_DECRYPT, "bank");  // key first
  runFor(4100, 100);
  EXPECT_EQ(host("bank").keyDecrypted, 1);
  EXPECT_EQ(level->player.targetsHacked, 0);
  EXPECT_EQ(level->player.hIQ, 0);
  level->executeSystemCommand(session, CMD_CRACK, "bank");
  runFor(11000, 100);
  EXPECT_EQ(level->player.targetsHacked, 1);
  EXPECT_EQ(level->player.hIQ, 100);
  runFor(1000, 100);  // counted once
  EXPECT_EQ(level->player.targetsHacked, 1);
  EXPECT_EQ(level->player.hIQ, 100);
}

TEST_F(CompletionTest, CrackRevealsEachCharacterInTheFirstFrameItIsDue) {
  level->player.passwordCrackerVersion = 4;
  gSettings.sfxOn = 1;
  level->executeSystemCommand(session, CMD_CRACK, "bank");
  const int32_t start = getTimeSeconds();
  std::vector<int> revealedAt;
  int hits = 0;
  while (session.level.crackJob.idle == 0) {
    // The count is compared across a single 100 ms frame, so the recorded second is that of the
    // frame in which the character appeared.
    const int before = session.level.crackJob.revealed;
    tickAfter(100);
    if (session.level.crackJob.revealed != before) revealedAt.push_back(getTimeSeconds() - start);
    // soundRequests gives a running total, so overwriting hits leaves the total at the end of the
    // crack: one sound for each of the three characters.
    hits = soundRequests(kSoundHit);
  }
  EXPECT_EQ(revealedAt, (std::vector<int>{4, 7, 10}));  // more than 3, 6 and 9 whole seconds
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(currentRow(level->crackerWindow), "match  : abc");
  EXPECT_EQ(session.level.traceTimer.active, 1);  // stopped in the next frame
  tickAfter();
  EXPECT_EQ(session.level.traceTimer.active, 0);
  EXPECT_EQ(windowText(level->traceWindow), "trace monitor  : idle ");
}

// Each attack completes on the host it was started on, whatever the player
// typed meanwhile, and a completion acts once. Lines are typed one after
// another; "~N" waits N seconds. The cracker needs 3 s a character (bank's
// abc is done 10 s after the start), the decrypter 16 bits a second (bank
// 4 s, gate 8 s).
TEST_F(CompletionTest, EachAttackCompletesOnItsOwnHostOnce) {
  // The fields after lines are the state expected once the lines have run. In the pub case, gate's
  // key is done after 8 s, the connection is made after 9 s, and bank's crack ends during the last
  // 2 s without stopping the connection's countdown.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int bankCracked, gateCracked, gateDecrypted, traceRuns, connected;
  } cases[] = {
      {"a decryption started during a crack", {"crack bank", "lslocal", "decrypt gate", "~11"},
       1, 0, 1, 0, 0},
      {"a mistyped decryption during a crack", {"crack bank", "lslocal", "decrypt bnak", "~11"},
       1, 0, 0, 0, 0},
      // the crack's countdown ends with it: the player is not traced later
      {"a crack of a password known meanwhile", {"crack bank", "lslocal", "login abc bank", "~60"},
       1, 0, 0, 0, 0},
      // and the next attack's host gets nothing for free
      {"the attack after it", {"crack bank", "lslocal", "login abc bank", "~11", "decrypt gate", "~1"},
       1, 0, 0, 1, 0},
      {"a decryption of a key known meanwhile",
       {"decrypt bank", "lslocal", "login abc bank", "~5", "crack gate", "~1"}, 1, 0, 0, 1, 0},
      // the decryption ended the countdown; the connection made then keeps its own
      {"a connection made during a crack",
       {"crack bank", "lslocal", "decrypt gate", "~9", "connect pub", "~2"}, 1, 0, 1, 1, 1},
      {"an abort of that crack", {"crack bank", "lslocal", "decrypt gate", "~9", "connect pub", "abort"},
       0, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // A fresh level for each case keeps jobs, countdown and connection of the previous one from
    // affecting the result.
    startWrittenLevel();
    for (const char* name : {"bank", "gate"}) host(name).passwordCracked = host(name).keyDecrypted = 0;
    level->player.passwordCrackerVersion = 4;
    level->player.keyCrackerVersion = 1;
    level->player.hIQ = level->player.targetsHacked = 0;
    session.level.traced = 0;
    for (const std::string& line : c.lines) {
      if (line[0] == '~') {
        // A wait such as "~11" becomes 11000 ms in 100 ms frames, so jobs are stepped along the
        // way instead of jumping to the end.
        runFor(static_cast<uint32_t>(std::stoi(line.substr(1))) * 1000, 100);
      } else {
        commandTicked(line);
      }
    }
    EXPECT_EQ(host("bank").passwordCracked, c.bankCracked) << c.what;
    EXPECT_EQ(host("gate").passwordCracked, c.gateCracked) << c.what;
    EXPECT_EQ(host("gate").keyDecrypted, c.gateDecrypted) << c.what;
    EXPECT_EQ(session.level.traceTimer.active, c.traceRuns) << c.what;
    EXPECT_EQ(session.level.traced, 0) << c.what;
    EXPECT_EQ(session.level.console.connected, c.connected) << c.what;
    if (c.connected) {
      // The crack finishing on bank must not move the player's connection away from pub.
      EXPECT_EQ(session.level.console.selectedHost, hostIndex("pub")) << c.what;
    }
    EXPECT_EQ(level->player.targetsHacked, 0) << c.what;  // no host was hacked by an attack
    // Both completion marks must be back at zero, also where a login made the attack pointless, so
    // that no later attack finds a completion waiting.
    EXPECT_EQ(session.level.crackJob.finished + session.level.decryptJob.finished, 0) << c.what;
  }
}

}  // namespace
