// Private messages: arriving from the four pending tables and from the
// hosts in the right frame, the inbox rules and paging.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Settings.h"
#include "simulation/PrivateMessages.h"
#include "support/LevelSessionTest.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

bool endsWith(const char* text, const char* tail) {
  const size_t a = std::strlen(text), b = std::strlen(tail);
  return a >= b && std::strcmp(text + a - b, tail) == 0;
}

}  // namespace

class PrivateMessages : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    startFixtureLevel("msglab");
  }
  // Moves the clock so that the level clock shows s seconds, then one frame.
  void atLevelSecond(int s) {
    setClock(static_cast<uint32_t>((session.kept.levelStartSeconds + s) * 1000 + gClock.timeBase));
    screenFrame();
  }
  const char* newest() const { return level->inbox[level->inboxCount - 1].path; }
};

TEST_F(PrivateMessages, EachTableDeliversInItsFrame) {
  screenFrame();
  EXPECT_EQ(level->inboxCount, 0);
  EXPECT_STREQ(level->messageCounterWindow->rowText(0), "Message 0 [0 total]");

  // A timed message for 0:10 arrives when the clock shows 0:11; the two
  // records naming the same file give one message. The sound message (0:02)
  // is not heard with effects off and never comes back.
  atLevelSecond(10);
  EXPECT_EQ(level->inboxCount, 0);
  EXPECT_EQ(level->timedMessages[2].delivered, 1);
  atLevelSecond(11);
  ASSERT_EQ(level->inboxCount, 1);
  EXPECT_TRUE(endsWith(newest(), "/pm/hello.txt"));
  screenFrame();
  EXPECT_EQ(level->inboxCount, 1);
  EXPECT_STREQ(level->messageCounterWindow->rowText(0), "Message 1 [1 total]");
  EXPECT_STREQ(level->messageWindow->rowText(0), "Hello from the fixer.");

  // Player file: in the frame the download brings the file.
  typeLine("recv plans.txt");
  typeLine("connect bank");
  typeLine("download readme.txt");
  EXPECT_EQ(level->inboxCount, 1);
  screenFrameAfter(1000);
  ASSERT_EQ(level->inboxCount, 2);
  EXPECT_TRUE(endsWith(newest(), "/pm/gotreadme.txt"));
  EXPECT_EQ(level->inboxCurrent, 1);

  // Upload: in the frame the upload completes.
  typeLine("upload plans.txt");  // 100 Mb at 50 Mb a second
  screenFrameAfter(1000);
  EXPECT_EQ(level->inboxCount, 2);
  screenFrameAfter(1000);
  ASSERT_EQ(level->inboxCount, 3);
  EXPECT_TRUE(endsWith(newest(), "/pm/upload.txt"));

  // Host message: the bank wiped clean.
  typeLine("rehash");
  ASSERT_EQ(level->inboxCount, 4);
  EXPECT_STREQ(newest(), "kvn-mission/msglab/bank/msg_trashed.pm");

  // Host message: the vault hacked by a right login.
  typeLine("logout");
  typeLine("login secret12 vault");
  ASSERT_EQ(level->inboxCount, 5);
  EXPECT_STREQ(newest(), "kvn-mission/msglab/vault/msg_hacked.pm");

  // Delete: in the first frame after the file is gone.
  typeLine("connect vault");
  typeLine("del ledger.txt");
  screenFrame();
  ASSERT_EQ(level->inboxCount, 6);
  EXPECT_TRUE(endsWith(newest(), "/pm/deleted.txt"));

  // Nothing arrives twice.
  for (int i = 0; i < 5; ++i) screenFrame();
  EXPECT_EQ(level->inboxCount, 6);
  EXPECT_EQ(level->inboxCurrent, 5);
  screenFrame();
  EXPECT_STREQ(level->messageCounterWindow->rowText(0), "Message 6 [6 total]");
  EXPECT_STREQ(level->messageWindow->rowText(0), "The ledger is gone.");
}

TEST_F(PrivateMessages, SettledMessagesAreNotLookedAtAgain) {
  // Once the delete message is in the inbox its record is settled: the
  // tick no longer looks its host up (a host renamed behind its back would
  // be logged as unknown every frame if it did).
  typeLine("login secret12 vault");
  typeLine("connect vault");
  typeLine("del ledger.txt");
  screenFrame();
  ASSERT_EQ(level->deleteMessages[0].received, 1);
  const int32_t inbox = level->inboxCount;
  std::snprintf(host("vault").name, sizeof host("vault").name, "moved");
  clearLog();
  for (int i = 0; i < 5; ++i) screenFrame();
  EXPECT_EQ(logText().find("hostname error : vault"), std::string::npos) << logText();
  EXPECT_EQ(level->inboxCount, inbox);
}

TEST_F(PrivateMessages, SoundMessagesArePlayedOnceWithEffectsOn) {
  gSettings.sfxOn = 1;
  PrivateMessage jingle;
  std::snprintf(jingle.path, sizeof jingle.path, "kvn-mission/msglab/pm/jingle.wav");
  level->addPrivateMessage(session, jingle);
  level->addPrivateMessage(session, jingle);
  EXPECT_EQ(jingle.delivered, 1);
  EXPECT_EQ(level->inboxCount, 0);
  const std::string log = logText();
  const std::string line = "\nUGameLevelManager::addPrivateMessage() - playing sfx : kvn-mission/msglab/pm/jingle.wav";
  ASSERT_NE(log.find(line), std::string::npos);
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);
}

TEST_F(PrivateMessages, TheNewestIsShownAndTheInboxStopsAtItsCapacity) {
  PrivateMessage message;
  for (int i = 0; i < 101; ++i) {
    std::snprintf(message.path, sizeof message.path, "pm/message%03d.txt", i);
    level->addPrivateMessage(session, message);
    if (i == 1) {
      // Reading an older one does not hold back a new arrival.
      level->inboxCurrent = 0;
    }
  }
  EXPECT_EQ(level->inboxCount, 100);
  EXPECT_EQ(level->inboxCurrent, 99);
  EXPECT_STREQ(level->inbox[99].path, "pm/message099.txt");
  std::snprintf(message.path, sizeof message.path, "pm/message%03d.txt", 101);
  for (int frames = 0; frames < 3; ++frames) level->addPrivateMessage(session, message);
  const std::string log = logText();
  const std::string line = "\nUGameLevelManager::addPrivateMessage() - inbox full, message not stored : pm/message100.txt";
  EXPECT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find("inbox full", log.find(line) + line.size()), std::string::npos) << "logged more than once";
}

TEST_F(PrivateMessages, PagingWithTheTwoArrows) {
  PrivateMessage message;
  for (int i = 0; i < 3; ++i) {
    std::snprintf(message.path, sizeof message.path, "pm/page%d.txt", i);
    level->addPrivateMessage(session, message);
  }
  struct Click {
    int x, y;
    int current;  // inboxCurrent afterwards
  };
  const Click clicks[] = {
      {760, 298, 1}, {760, 298, 0}, {760, 298, 2},  // previous from the first shows the last
      {780, 298, 0}, {789, 304, 1},                  // next wraps to the first, next
      {770, 298, 1}, {750, 298, 1}, {790, 298, 1},   // on the borders: nothing
      {760, 290, 1}, {760, 305, 1}, {100, 100, 1},
  };
  level->inboxCurrent = 2;
  for (const Click& c : clicks) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    advanceClock(20);
    pageMessages(session, *level, c.x, c.y, 1);
    EXPECT_EQ(level->inboxCurrent, c.current);
  }

  // Two clicks within 10 ms page once; no click, no paging.
  advanceClock(20);
  pageMessages(session, *level, 780, 298, 1);
  advanceClock(10);
  pageMessages(session, *level, 780, 298, 1);
  EXPECT_EQ(level->inboxCurrent, 2);
  advanceClock(20);
  pageMessages(session, *level, 780, 298, 0);
  EXPECT_EQ(level->inboxCurrent, 2);
}

TEST_F(PrivateMessages, PendingMessagesForUnknownHostsAreLoggedAndNeverDelivered) {
  std::snprintf(level->uploadMessages[0].hostName, sizeof level->uploadMessages[0].hostName, "ghost");
  screenFrame();
  EXPECT_NE(logText().find("\nUGameLevelManager::FindHost() - hostname error : ghost"), std::string::npos);
  EXPECT_EQ(level->inboxCount, 0);
}

TEST_F(PrivateMessages, TheShownTextFollowsPagingAndANewLevelReadsTheFilesAgain) {
  // The message on display is read from its file when it comes on display;
  // paging shows each message's own text, and a missing file keeps the
  // window empty and is logged once in the level, however often and long
  // it is shown.
  PrivateMessage message;
  for (const char* file : {"hello.txt", "deleted.txt", "missing.txt"}) {
    std::snprintf(message.path, sizeof message.path, "kvn-mission/msglab/pm/%s", file);
    level->addPrivateMessage(session, message);
  }
  const struct {
    int current;
    const char* firstRow;
  } shown[] = {{0, "Hello from the fixer."}, {1, "The ledger is gone."}, {2, ""},
               {0, "Hello from the fixer."}, {2, ""}};
  for (const auto& s : shown) {
    level->inboxCurrent = s.current;
    for (int frame = 0; frame < 20; ++frame) screenFrame();
    EXPECT_STREQ(level->messageWindow->rowText(0), s.firstRow) << s.current;
  }
  const std::string line = "\ngvWindow::displayFile() - failed to open : kvn-mission/msglab/pm/missing.txt";
  const auto timesLogged = [&] {
    const std::string log = logText();
    int times = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++times;
    return times;
  };
  EXPECT_EQ(timesLogged(), 1);

  // The same level played again after its file changed shows the new text,
  // and the file still missing is logged once more in the new level.
  writeFile("kvn-mission/msglab/pm/hello.txt", "Hello again.\n");
  loadInstalledLevel("msglab");
  message = PrivateMessage{};
  std::snprintf(message.path, sizeof message.path, "kvn-mission/msglab/pm/hello.txt");
  level->addPrivateMessage(session, message);
  screenFrame();
  EXPECT_STREQ(level->messageWindow->rowText(0), "Hello again.");
  std::snprintf(message.path, sizeof message.path, "kvn-mission/msglab/pm/missing.txt");
  level->addPrivateMessage(session, message);
  for (int frame = 0; frame < 5; ++frame) screenFrame();
  EXPECT_EQ(timesLogged(), 2);
}
