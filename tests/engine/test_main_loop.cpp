#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameClock.h"
#include "engine/Input.h"
#include "shell/GameMain.h"
#include "platform/headless/headless.h"
#include "shell/GameScreen.h"
#include "shell/UEngine.h"
#include "support/GameFolderTest.h"

namespace {

// A stand-in frame: records what each pass hands over and plays a script.
struct ScriptedFrames {
  std::vector<double> elapsed;
  std::vector<int> keys;  // first key waiting at each pass
  int passes = 0;
  int stopAfter = 5;
};

int scriptedFrame(double elapsedMs, void* user) {
  auto* s = static_cast<ScriptedFrames*>(user);
  s->elapsed.push_back(elapsedMs);
  s->keys.push_back(popKey());
  ++s->passes;
  switch (s->passes) {
    case 1: headless::advanceClockMs(16); break;
    case 2:  // a long blocking step, such as loading a level
      headless::advanceClockMs(4000);
      headless::postQuit();  // must not end anything
      headless::keyDown('K');
      break;
    case 3:  // the player resumes after a 10 s pause that the clock had counted
      headless::advanceClockMs(10000);
      gClock.timeBase += 10000 + 500;
      break;
    default: headless::advanceClockMs(16); break;
  }
  return s->passes >= s->stopAfter ? 1 : 0;
}

void exitAfterThreePumps(void*) {
  if (headless::pumpCount() >= 3) gScreen = Screen::Exit;
}

}  // namespace

class MainLoopTest : public GameFolderTest {
 protected:
  void TearDown() override {
    gEngine.releaseAll();
    GameFolderTest::TearDown();
  }
};

TEST_F(MainLoopTest, EachPassHandsOverTheGameTimeSinceThePreviousOne) {
  setClock(2500);  // start-up took 2.5 s
  ScriptedFrames script;
  runMainLoop(scriptedFrame, &script);
  ASSERT_EQ(script.passes, 5);
  // The first pass counts from 0; a pause moved back further than it lasted
  // hands over a negative time.
  EXPECT_EQ(script.elapsed, (std::vector<double>{2500, 16, 4000, -500, 16}));
  EXPECT_EQ(script.keys, (std::vector<int>{0, 0, 'K', 0, 0}));  // the quit was dropped
}

// The pause a hidden window asks for is the next frame's to take; a frame
// without a running level leaves it, and it is gone by the pass after.
TEST_F(MainLoopTest, AHiddenWindowsPauseRequestLastsOnePass) {
  static std::vector<int> seen;
  seen.clear();
  runMainLoop(
      [](double, void*) {
        seen.push_back(gInput.pauseRequested);
        if (seen.size() == 1) headless::postMessage(platform::MSG_HIDDEN);
        return seen.size() >= 3 ? 1 : 0;
      },
      nullptr);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
}

TEST_F(MainLoopTest, TheGameStartsRunsAndShutsDown) {
  writeFile("kvn-mission/LevelList.txt", "1\nlevel01\n");
  writeFile("KorvaneSound.ini", "0\n1\n");
  headless::setPumpHook(exitAfterThreePumps);

  EXPECT_EQ(korvaneMain(), 1);

  EXPECT_EQ(headless::windowCreated(), 1);
  EXPECT_GE(headless::presentCount(), 1);  // the back buffer reached the window
  EXPECT_EQ(headless::lastFrameWidth(), 800);
  EXPECT_EQ(headless::lastFrameHeight(), 600);
  const std::string log = logText();
  const size_t start = log.find("\nStarting Korvane");
  const size_t init = log.find("\nUEngine::Init() - Initializing engine");
  ASSERT_NE(start, std::string::npos) << log;
  ASSERT_NE(init, std::string::npos) << log;
  EXPECT_LT(start, init);
  const std::string last = "\nKorvane - Ruzevi! - Succesfull shutdown.";
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
  EXPECT_EQ(readFile("KorvaneSound.ini").substr(0, 4), "0\n1\n");
}

// --window, --fullscreen, --fill and --no-fill are remembered as Alt+Enter
// is: the next start without them opens the same way.
TEST_F(MainLoopTest, ChoicesFromTheCommandLineAreRememberedForTheNextStart) {
  writeFile("kvn-mission/LevelList.txt", "1\nlevel01\n");
  struct Start {
    int windowed, fill;      // as given (kWindowAsLeft: not given)
    int shownWindowed, shownFill;
    const char* file;        // the settings file's first two lines after it
  };
  const Start starts[] = {
      {kWindowAsLeft, kWindowAsLeft, 0, 0, nullptr},  // first start: full screen, whole numbers
      {1, kWindowAsLeft, 1, 0, "1\n0\n"},
      {kWindowAsLeft, kWindowAsLeft, 1, 0, "1\n0\n"},
      {0, 1, 0, 1, "0\n1\n"},
      {kWindowAsLeft, kWindowAsLeft, 0, 1, "0\n1\n"},
      {kWindowAsLeft, 0, 0, 0, "0\n0\n"},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(std::to_string(s.windowed) + " " + std::to_string(s.fill));
    headless::setPumpHook(exitAfterThreePumps);
    gScreen = Screen::Menu;
    ASSERT_EQ(korvaneMain(s.windowed, s.fill), 1);
    gEngine.releaseAll();
    EXPECT_EQ(platform::isWindowed(), s.shownWindowed);
    EXPECT_EQ(headless::windowFills(), s.shownFill);
    if (s.file == nullptr) {
      EXPECT_FALSE(exists(platform::kWindowSettingsFile));
    } else {
      EXPECT_EQ(readFile(platform::kWindowSettingsFile).substr(0, 4), s.file);
    }
    headless::reset();
  }
}

// Closing the window (window manager, Alt+F4) ends the game as EXIT does,
// from the menu or from the login screen.
TEST_F(MainLoopTest, ClosingTheWindowEndsTheGameWithTheSettingsSaved) {
  for (const bool inLogin : {false, true}) {
    SCOPED_TRACE(inLogin ? "on the login screen" : "in the menu");
    resetGameState();
    clearLog();
    writeFile("kvn-mission/LevelList.txt", "1\nlevel01\n");
    writeFile("KorvaneSound.ini", "1\n0\n");
    std::filesystem::remove("kvn-profiles/profile1.pro");
    if (inLogin) {
      headless::keyDown(VK_ENTER);  // CONNECT
      headless::keyDown(VK_ENTER);  // the first, empty slot
      headless::keyDown('Z');
    }
    headless::setPumpHook([](void*) {
      if (headless::pumpCount() == 6) headless::postClose();
      if (headless::pumpCount() > 200) gScreen = Screen::Exit;  // the close was not heard
    });
    EXPECT_EQ(korvaneMain(), 1);
    EXPECT_LT(headless::pumpCount(), 20);
    EXPECT_TRUE(contains(logText(), "\nentryWindows :: -CLOSE"));
    const std::string last = "\nKorvane - Ruzevi! - Succesfull shutdown.";
    EXPECT_EQ(logText().substr(logText().size() - last.size()), last);
    EXPECT_EQ(readFile("KorvaneSound.ini").substr(0, 4), "1\n0\n");
    EXPECT_FALSE(exists("kvn-profiles/profile1.pro"));  // no player made of a half-typed name
    gEngine.releaseAll();
  }
}

TEST_F(MainLoopTest, NoWindowEndsTheGameBeforeAnythingElseStarts) {
  headless::failCreateWindow("no display");
  EXPECT_EQ(korvaneMain(), 0);
  const std::string log = logText();
  const std::string tail = "\nStarting Korvane\n[Error]Failed to create window\n[Error]Failed to initialize window";
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
  EXPECT_FALSE(contains(log, "UEngine::Init()"));
  EXPECT_EQ(gEngine.device, nullptr);
  EXPECT_FALSE(exists("KorvaneSound.ini"));
}

namespace {

int folderThatCannotBeMade(char*, int, char* why, int whyCapacity) {
  std::snprintf(why, static_cast<size_t>(whyCapacity), "cannot make the game folder /home/ann/.local/share/korvane");
  return -1;
}
int notInstalled(char*, int, char*, int) { return 0; }

}  // namespace

// A player who started the installed game from the desktop sees no
// terminal: the reason it cannot start is shown in a message box as well.
TEST_F(MainLoopTest, AGameFolderThatCannotBeMadeIsToldInAMessageBox) {
  EXPECT_EQ(enterGameFolder(notInstalled), 1);
  EXPECT_EQ(headless::errorMessageCount(), 0);
  EXPECT_EQ(enterGameFolder(folderThatCannotBeMade), 0);
  EXPECT_EQ(headless::errorMessageCount(), 1);
  EXPECT_STREQ(headless::lastErrorMessage(),
               "Korvane: Korvane cannot start: cannot make the game folder /home/ann/.local/share/korvane.");
}
