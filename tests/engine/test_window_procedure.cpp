/*
 * Feeds window messages to the game, either straight into windowProcedure or queued on the
 * headless platform and drained by pumpMessages, and checks what the game then reads back. Key
 * codes pass through a bounded queue emptied by popKey, clicks through latches cleared by
 * takeLeftClick and takeRightClick, and the pointer through its last stored position. Queued input
 * has no effect until pumpMessages runs. The tests count on an empty log, empty queue and no close
 * request at the start.
 */
#include "engine/Input.h"
#include "engine/entryWindows.h"
#include "platform/headless/headless.h"
#include "support/GameFolderTest.h"

using namespace platform;

class WindowProcedureTest : public GameFolderTest {};

TEST_F(WindowProcedureTest, KeyPressesComeOutInOrderThenZero) {
  const int keys[] = {'C', 'O', 'N', 13, 'C', 'C'};  // the last two: a held key repeating
  headless::typeKeys(keys, 6);
  pumpMessages();
  for (int k : keys) EXPECT_EQ(popKey(), k);
  EXPECT_EQ(popKey(), 0);
  EXPECT_EQ(popKey(), 0);
}

// Of the codes 1000 to 1309, the first 300 stay and the last ten, from 1300 on, are lost; older
// keys are never overwritten.
TEST_F(WindowProcedureTest, FullKeyQueueDropsFurtherCodes) {
  for (int i = 0; i < 310; ++i) windowProcedure(MSG_KEYDOWN, static_cast<uint64_t>(1000 + i), 0);
  EXPECT_EQ(gInput.keys.count, 300);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(popKey(), 1000 + i);
  EXPECT_EQ(popKey(), 0);
  windowProcedure(MSG_KEYDOWN, 65, 0);  // room again after draining
  EXPECT_EQ(popKey(), 65);
}

TEST_F(WindowProcedureTest, SystemCommandsAreRefusedAndLogged) {
  struct Case {
    uint64_t command;
    int64_t result;
    const char* line;
  } cases[] = {
      {SC_MINIMIZE_CMD, 1, "\nentryWindows :: -MINIMIZE"},
      {SC_SIZE_CMD, 1, "\nentryWindows :: -MAXIMIZE"},
      {SC_MOVE_CMD, 1, "\nentryWindows :: -MAXIMIZE"},
      {SC_MAXIMIZE_CMD, 1, "\nentryWindows :: -MAXIMIZE"},
      {SC_MONITORPOWER_CMD, 1, ""},
      {SC_MINIMIZE_CMD + 1, 0, ""},  // compared whole: anything else is default processing
      {61536, 0, ""},                // close via the system menu
  };
  // The log is cleared for each row because its text is compared whole, and an empty line means
  // nothing may be logged.
  for (const Case& c : cases) {
    clearLog();
    EXPECT_EQ(windowProcedure(MSG_SYSCOMMAND, c.command, 0), c.result) << c.command;
    EXPECT_EQ(logText(), c.line) << c.command;
  }
}

TEST_F(WindowProcedureTest, CloseRequestAsksTheGameToEnd) {
  EXPECT_EQ(windowCloseRequested(), 0);
  EXPECT_EQ(windowProcedure(MSG_CLOSE, 0, 0), 0);
  // A second request changes nothing: the flag stays 1 and the log line is not repeated.
  EXPECT_EQ(windowProcedure(MSG_CLOSE, 0, 0), 0);
  EXPECT_EQ(windowCloseRequested(), 1);
  EXPECT_EQ(gInput.keys.count, 0);
  EXPECT_EQ(logText(), "\nentryWindows :: -CLOSE");  // once
}

// B is posted after the quit and must still arrive, so a quit message may not end the pump early.
// The log order shows that close and minimize are handled in posting order.
TEST_F(WindowProcedureTest, PumpDropsQuitAndDispatchesTheRest) {
  headless::keyDown('A');
  headless::postQuit();
  headless::postClose();
  headless::keyDown('B');
  headless::postSysCommand(SC_MINIMIZE_CMD);
  pumpMessages();
  EXPECT_EQ(headless::pendingMessages(), 0);
  EXPECT_EQ(popKey(), 'A');
  EXPECT_EQ(popKey(), 'B');
  EXPECT_EQ(popKey(), 0);
  EXPECT_EQ(logText(), "\nentryWindows :: -CLOSE\nentryWindows :: -MINIMIZE");
}

TEST_F(WindowProcedureTest, MouseMessagesStoreThePointer) {
  const uint32_t ids[] = {MSG_MOUSEMOVE, MSG_LBUTTONDOWN, MSG_LBUTTONUP, MSG_RBUTTONDOWN,
                          MSG_RBUTTONUP, MSG_MBUTTONDOWN, MSG_MBUTTONUP};
  int x = 0;
  for (uint32_t id : ids) {
    // Each message gets its own x, 100 to 700, so an id that failed to store the pointer would
    // show the previous position.
    x += 100;
    windowProcedure(id, 0, headless::pointParam(x, 599));
    EXPECT_EQ(getMouseX(), x) << id;
    EXPECT_EQ(getMouseY(), 599) << id;
  }
}

TEST_F(WindowProcedureTest, APressLatchesOneClickEvenWhenThePointerMovesDuringIt) {
  headless::leftButtonDown(10, 10);
  headless::mouseMove(11, 10, MK_LEFT_FLAG);
  headless::mouseMove(12, 11, MK_LEFT_FLAG);
  headless::mouseMove(13, 12, MK_LEFT_FLAG | MK_RIGHT_FLAG);
  headless::leftButtonUp(13, 12);
  pumpMessages();
  EXPECT_EQ(takeLeftClick(), 1);
  EXPECT_EQ(takeLeftClick(), 0);
  EXPECT_EQ(takeRightClick(), 0);  // a held flag during a move is no press
  EXPECT_EQ(getMouseX(), 13);
  EXPECT_EQ(getMouseY(), 12);
}

// The latch holds a flag, not a count: two left presses give one click. Left and right are
// separate, so taking the right click first leaves the left one waiting.
TEST_F(WindowProcedureTest, TwoPressesBeforeTheGameLooksStillCountAsAClick) {
  headless::leftClick(5, 5);
  headless::leftClick(6, 6);
  headless::rightClick(7, 7);
  pumpMessages();
  EXPECT_EQ(takeRightClick(), 1);
  EXPECT_EQ(takeRightClick(), 0);
  EXPECT_EQ(takeLeftClick(), 1);
  EXPECT_EQ(takeLeftClick(), 0);
}

TEST_F(WindowProcedureTest, CreateGameWindow) {
  EXPECT_EQ(createGameWindow(1), 1);
  EXPECT_EQ(headless::windowCreated(), 1);
  EXPECT_STREQ(headless::windowTitle(), "Korvane");
  EXPECT_EQ(logText(), "");
}

TEST_F(WindowProcedureTest, CreateGameWindowFailures) {
  headless::failDisplayMode(1);
  EXPECT_EQ(createGameWindow(1), 1);  // the game goes on in the current mode
  EXPECT_EQ(logText(), "\n[kvne2] - initDevice() - failed to enumerate current settings.");

  headless::reset();
  // The first failure left its line in the log, which would spoil the exact comparison below.
  clearLog();
  headless::failCreateWindow("no display");
  EXPECT_EQ(createGameWindow(1), 0);
  EXPECT_EQ(headless::windowCreated(), 0);
  EXPECT_EQ(logText(), "\n[Error]Failed to create window");
  EXPECT_STREQ(platform::errorText(), "no display");
}
