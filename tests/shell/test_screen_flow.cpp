#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "commands/CommandIds.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "shell/ContractOffer.h"
#include "shell/MenuState.h"
#include "shell/TextCopy.h"
#include "shell/GameScreen.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

class ScreenFlow : public EngineTest {
 protected:
  // A campaign of one level, won, and Enter on its accomplished screen: the
  // campaign-finished message shows.
  void finishOneLevelCampaign() {
    writeCampaign({"only"});
    start();
    startNewGame();
    play();
    winLevel();
    readScreen();
    keys({VK_ENTER});
    EXPECT_EQ(frame(), 0);
    ASSERT_EQ(gScreen, Screen::Finished);
  }
};

TEST_F(ScreenFlow, StartUpShowsTheMenu) {
  writeCampaign({"one"});
  start();
  EXPECT_EQ(gScreen, Screen::Menu);
}

TEST_F(ScreenFlow, IntroWaitsForEnterThenTheLevelRuns) {
  writeCampaign({"one"});
  start();
  startNewGame();
  EXPECT_EQ(gScreen, Screen::Intro);
  keys({'X'});
  frame();
  EXPECT_EQ(gScreen, Screen::Intro);  // any other key is dropped
  setClock(125000);
  play();
  EXPECT_EQ(gScreen, Screen::Playing);
  EXPECT_EQ(engine.session.kept.levelStartSeconds, getTimeSeconds());
}

TEST_F(ScreenFlow, LossStopsTheLevelAtOnceAndEnterRebootsToTheMenu) {
  writeCampaign({"one", "two"});
  writeFile("KorvaneSound.ini", "1\n1\n");
  start();
  startNewGame();
  play();
  frame();
  const int32_t tickedSecond = engine.session.level.tick.lastGameSecond;
  engine.session.level.traced = 1;
  advanceClock(5000);
  frame();
  EXPECT_EQ(gScreen, Screen::Lost);
  EXPECT_EQ(engine.session.level.tick.lastGameSecond, tickedSecond);  // not ticked again
  EXPECT_TRUE(contains(log(), std::string("Failed to play : ") + kSoundGameLost));

  readScreen();
  keys({'A'});
  frame();
  EXPECT_EQ(gScreen, Screen::Lost);
  frame(kScreenMomentMs);  // a letter starts the moment again
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_EQ(engine.currentLevel, 0);
  EXPECT_NE(engine.levelManager, nullptr);  // kept for the next game
  EXPECT_TRUE(contains(log(), std::string("Failed to play : ") + kMusicMenu));
}

TEST_F(ScreenFlow, TheFailedScreenSaysWhyBelowItsOwnLine) {
  writeCampaign({"one"});
  writeFile("Korvane.ini", "default.skin\n1\n255 255 0\nkvn-mission\n");  // yellow text
  copyFile(std::string(KORVANE_GAME_DIR "/") + kPictureTitle, kPictureTitle);
  start();
  if (!engine.device->hasFont()) GTEST_SKIP() << "no font on this machine";
  startNewGame();
  play();
  frame();
  engine.levelManager->player.balance = 0;
  frame();
  ASSERT_EQ(gScreen, Screen::Lost);
  EXPECT_STREQ(engine.session.level.lossReason,
               "Your account reached 0 $ : every minute of a mission costs 10 $.");
  // The screen's own line at y 380 and the reason under it at y 395.
  auto inked = [&](int top) {
    int count = 0;
    for (int y = top; y < top + 13; ++y)
      for (int x = 10; x < 500; ++x) count += engine.device->pixel(x, y) == 0xFFFF00 ? 1 : 0;
    return count;
  };
  EXPECT_GT(inked(380), 100);
  EXPECT_GT(inked(395), 100);
  engine.session.level.lossReason[0] = '\0';
  frame();
  EXPECT_GT(inked(380), 100);
  EXPECT_EQ(inked(395), 0);  // the picture under it: the line is the reason's
}

TEST_F(ScreenFlow, LeavingTheLevelReturnsToTheMenuAndTheManagerIsReused) {
  writeCampaign({"one", "two"});
  start();
  startNewGame();
  play();
  UGameLevelManager* manager = engine.levelManager;
  keys({VK_ESCAPE});
  frame();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_EQ(engine.currentLevel, 0);

  // The next game reuses the manager (cleared, new-game record) and starts
  // from clean game state, even the parts a level start keeps.
  manager->player.balance = 9999;
  engine.session.kept.crackSecondsPerChar = 77;
  engine.session.kept.lastTraceBeepSecond = 5;
  keys({VK_ENTER, VK_ENTER});
  frame();
  EXPECT_EQ(engine.levelManager, manager);
  EXPECT_EQ(manager->player.balance, 100 + 500);
  EXPECT_EQ(gScreen, Screen::Intro);
  EXPECT_EQ(engine.session.kept.crackSecondsPerChar, 0);
  EXPECT_EQ(engine.session.kept.lastTraceBeepSecond, 0);
}

TEST_F(ScreenFlow, AccomplishedLevelLeadsToTheNextIntroAndSavesProgress) {
  writeCampaign({"one", "two", "three"});
  start();
  startNewGame();
  play();
  winLevel();
  EXPECT_EQ(gScreen, Screen::Accomplished);
  engine.levelManager->player.hIQ = 1200;
  readScreen();
  keys({'Q'});
  frame();
  EXPECT_EQ(gScreen, Screen::Accomplished);
  frame(kScreenMomentMs);  // a letter starts the moment again
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Intro);
  EXPECT_EQ(engine.currentLevel, 1);
  const std::string text = log();
  EXPECT_TRUE(contains(text, "\nLevel completed in 0 minutes 20 seconds."));
  EXPECT_TRUE(contains(text,
                       "\nUEngine::Frame() - Loading level two [1 of 3]"
                       "\nUEngine::Frame() - Clearing previous level."));
  EXPECT_TRUE(contains(text, "\nUEngine::Frame() - Level loaded.\nUEngine::Frame() - Level initialized."));
  // Saved with the next level and the record of the moment (hIQ 1200, the
  // 500 dollars of the level without level.ini).
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro"),
            "1\nneo\n1\n0\n600\n1200\n1\n1\n1\n0\n1\n" + std::to_string(1 + 600 + 1200 + 4 + 322) + "\n");
}

// A game closed on the accomplished screen keeps the level it won: the
// profile is written as the screen appears, before it waits for a key.
TEST_F(ScreenFlow, AWonLevelIsSavedBeforeTheAccomplishedScreenTakesAKey) {
  writeCampaign({"one", "two"});
  start();
  startNewGame();
  ASSERT_EQ(readFile("kvn-profiles/profile1.pro").substr(0, 8), "1\nneo\n0\n");
  EXPECT_EQ(headless::leaveWarning(), 0);  // nothing to lose yet
  play();
  frame();  // the goals hold: the exit is scheduled
  EXPECT_EQ(headless::leaveWarning(), 1);  // a browser asks before the tab closes
  frame(20001);
  ASSERT_EQ(gScreen, Screen::Accomplished);
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro").substr(0, 8), "1\nneo\n1\n");
  EXPECT_EQ(gMenu.saveProblem[0], '\0');
  frame();
  EXPECT_EQ(headless::leaveWarning(), 0);  // saved: it may close
}

// Traced in the very frame the exit of a won level comes due: the loss is
// tested first and holds; the level is neither saved as won nor shown so.
TEST_F(ScreenFlow, ALevelLostAsItsExitComesDueStaysLost) {
  writeCampaign({"one", "two"});
  start();
  startNewGame();
  play();
  frame();  // the goals hold: the exit is scheduled
  engine.session.level.traced = 1;
  frame(20001);
  EXPECT_EQ(gScreen, Screen::Lost);
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro").substr(0, 8), "1\nneo\n0\n");
  readScreen();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Menu);
}

// Keys typed in the last frame of one screen are not taken by the next.
TEST_F(ScreenFlow, KeysDoNotCrossIntoTheResultScreensOrTheMenu) {
  writeCampaign({"one", "two"});
  start();
  startNewGame();
  play();
  engine.session.level.traced = 1;
  keys({'A', VK_ENTER});  // typed as the trace ends the level
  frame();
  frame();
  EXPECT_EQ(gScreen, Screen::Lost);  // the failed screen waits for its own Enter
  readScreen();
  keys({VK_ENTER, VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Menu);
  frame();
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);  // the second Enter did not open the slot list

  keys({VK_ENTER, VK_ENTER});
  frame();
  play();
  frame();  // the goals hold: the exit is scheduled
  keys({VK_ENTER});
  frame(20001);
  frame();
  EXPECT_EQ(gScreen, Screen::Accomplished);  // not passed on to the next intro

  readScreen();
  keys({VK_ENTER});
  frame();
  play();
  keys({VK_ESCAPE});
  frame();
  keys({VK_ENTER, VK_ENTER});  // leave the level; the second Enter is dropped
  frame();
  frame();
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
}

// A player is still typing when a screen between levels comes up ("logout"
// and Enter during a level's last seconds): whatever arrives in the
// screen's first moment is dropped, and the first Enter after it goes on.
TEST_F(ScreenFlow, AScreenBetweenLevelsTakesOnlyKeysPressedAfterItsFirstMoment) {
  writeCampaign({"one", "two"});
  start();
  // The screen came up in the last frame; typing goes on for 400 ms.
  auto typedOver = [this](Screen shown, const char* screen) {
    for (int ms = 100; ms < kScreenMomentMs; ms += 100) {
      type("LOGOUT");
      keys({VK_ENTER});
      frame(100);
      EXPECT_EQ(gScreen, shown) << screen << " left " << ms << " ms after it came up";
    }
    // Still typing after the moment: each letter starts it again, so the
    // line's Enter is dropped too.
    type("CAT AUDIT.TXT");
    keys({VK_ENTER});
    frame(kScreenMomentMs);
    EXPECT_EQ(gScreen, shown) << screen << " took the Enter of a line typed after its moment";
    frame(kScreenMomentMs - 100);
    keys({VK_ENTER});
    frame(100);
    EXPECT_NE(gScreen, shown) << screen << " did not take an Enter after its moment";
  };
  startNewGame();
  typedOver(Screen::Intro, "the intro");
  ASSERT_EQ(gScreen, Screen::Playing);
  frame();  // the goals hold
  frame(20001);
  ASSERT_EQ(gScreen, Screen::Accomplished);
  typedOver(Screen::Accomplished, "the accomplished screen");
  ASSERT_EQ(gScreen, Screen::Intro);
  keys({VK_ENTER});
  frame();  // the next intro comes up, with an Enter typed
  typedOver(Screen::Intro, "the next intro");
  ASSERT_EQ(gScreen, Screen::Playing);
  engine.session.level.traced = 1;
  frame();
  ASSERT_EQ(gScreen, Screen::Lost);
  typedOver(Screen::Lost, "the failed screen");
  EXPECT_EQ(gScreen, Screen::Menu);
  EXPECT_EQ(gMenu.menuState, MENU_MAIN);
}

// The campaign-finished message too drops the keys of its first moment.
TEST_F(ScreenFlow, TheCampaignFinishedMessageDropsTheKeysOfItsFirstMoment) {
  ASSERT_NO_FATAL_FAILURE(finishOneLevelCampaign());
  const uint32_t shownAt = headless::clockMs();
  for (int i = 0; i < 40 && gScreen == Screen::Finished; ++i) {
    keys({'K'});  // a key in every frame
    frame(50);
  }
  EXPECT_EQ(gScreen, Screen::Credits);
  EXPECT_GE(headless::clockMs() - shownAt, static_cast<uint32_t>(kScreenMomentMs));
  EXPECT_LE(headless::clockMs() - shownAt, static_cast<uint32_t>(kScreenMomentMs + 100));
}

TEST_F(ScreenFlow, ALevelStartsWithAnEmptyCommandLine) {
  writeCampaign({"one", "two"});
  start();
  startNewGame();
  play();
  keys({'L', 'O', 'G'});  // half typed when the level ends
  for (int i = 0; i < 3; ++i) frame();
  ASSERT_STREQ(engine.levelManager->commandLine.line, "log");
  frame();
  frame(20001);
  ASSERT_EQ(gScreen, Screen::Accomplished);
  readScreen();
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Intro);
  readScreen();
  setClock((headless::clockMs() / 1000 + 1) * 1000 + 84);
  keys({VK_ENTER, 'X'});  // the X pressed with the Enter that starts the level
  frame();
  ASSERT_EQ(gScreen, Screen::Playing);
  frame();
  EXPECT_STREQ(engine.levelManager->commandLine.line, "");
  EXPECT_EQ(engine.levelManager->commandLine.lineLength, 0);
}

TEST_F(ScreenFlow, LastLevelFinishesTheGameWithTheMessageAndTheCredits) {
  // Enter on the accomplished screen, then any key pressed while the
  // message shows ends it.
  ASSERT_NO_FATAL_FAILURE(finishOneLevelCampaign());
  readScreen();
  keys({'K'});
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(gScreen, Screen::Credits);
  EXPECT_EQ(engine.levelManager, nullptr);
  EXPECT_EQ(engine.currentLevel, 0);
  EXPECT_TRUE(contains(log(), "\nUEngine::Frame() - game finished."));
  EXPECT_EQ(readFile("kvn-profiles/profile1.pro").substr(0, 8), "1\nneo\n0\n");

  readScreen();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Menu);
  // A new game builds a fresh level manager and continues the saved player.
  keys({VK_ENTER, VK_ENTER});
  frame();
  ASSERT_NE(engine.levelManager, nullptr);
  EXPECT_EQ(gScreen, Screen::Intro);
  EXPECT_STREQ(gSettings.playerName, "neo");
}

// The message is drawn in every frame while it waits (here a second, until
// a key in the tenth frame).
TEST_F(ScreenFlow, GameFinishedMessageIsDrawnEachFrameUntilAKey) {
  ASSERT_NO_FATAL_FAILURE(finishOneLevelCampaign());
  const int presented = headless::presentCount();
  for (int i = 1; i <= 10; ++i) {
    if (i == 10) keys({'K'});
    frame(100);
    EXPECT_EQ(headless::presentCount() - presented, i);
    EXPECT_EQ(gScreen, i < 10 ? Screen::Finished : Screen::Credits);
  }
}

// N on the message asks for the job board; without korvane-gen beside the
// game the outcome screen says so, and a key goes on to the credits.
TEST_F(ScreenFlow, TheJobBoardWithoutTheGeneratorSaysSoAndGoesOnToTheCredits) {
  ASSERT_NO_FATAL_FAILURE(finishOneLevelCampaign());
  readScreen();
  keys({'N'});
  frame();
  ASSERT_EQ(gScreen, Screen::ContractOutcome);
  EXPECT_TRUE(contains(log(), "job board: making contract campaign"));
  readScreen();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Credits);
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
}

// The frame in which a level is started presents one more picture, the
// loading notice, before the load (a quick load shows nothing more): from
// the slot list and from the accomplished screen.
TEST_F(ScreenFlow, StartingALevelPresentsTheLoadingNoticeFirst) {
  writeCampaign({"one", "two"});
  start();
  keys({VK_ENTER});
  frame();  // the slot list
  int presented = headless::presentCount();
  keys({VK_ENTER});
  type("NEO");
  keys({VK_ENTER});
  frame();
  ASSERT_EQ(gScreen, Screen::Intro);
  // The login screen's own frames, then the notice.
  EXPECT_GE(headless::presentCount() - presented, 2);
  play();
  winLevel();
  readScreen();
  presented = headless::presentCount();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Intro);
  EXPECT_EQ(headless::presentCount() - presented, 2);  // the accomplished screen, then the notice
}

#if !defined(_WIN32)
namespace {

// A stand-in for korvane-gen beside the tests' program: after a moment it
// leaves a job of one contract in the folder it is given (its last
// argument), except for the hard one, which it cannot prove.
class JobBoard : public ScreenFlow {
 protected:
  void SetUp() override {
    ScreenFlow::SetUp();
    char self[4096];
    ASSERT_EQ(platform::runningProgram(self, sizeof self), 1);
    // A name of this process's own: the tests run side by side.
    name_ = "korvane-board-probe-" + std::to_string(::getpid());
    generator_ = self;
    generator_ = generator_.substr(0, generator_.rfind('/') + 1) + name_;
    std::FILE* f = std::fopen(generator_.c_str(), "w");
    ASSERT_NE(f, nullptr) << generator_;
    std::fputs(
        "#!/bin/sh\n"
        "difficulty=$6\n"
        "for folder; do :; done\n"
        "sleep 0.2\n"
        "[ \"$difficulty\" = hard ] && exit 4\n"
        "mkdir -p \"$folder\" || exit 1\n"
        "printf 'Client %s\\nTarget %s\\n1500\\n30\\n%s\\n1\\n' $difficulty $difficulty $difficulty > \"$folder/job.txt\"\n"
        "printf '1\\nc01\\n' > \"$folder/LevelList.txt\"\n",
        f);
    std::fclose(f);
    ::chmod(generator_.c_str(), 0755);
    useBoardGenerator(name_.c_str());
  }
  void TearDown() override {
    useBoardGenerator(nullptr);
    std::remove(generator_.c_str());
    ScreenFlow::TearDown();
  }

  // The contract folders in kvn-mission-extra.
  static int contractFolders() {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("kvn-mission-extra", error))
      count += entry.path().filename().string().rfind("contract", 0) == 0 ? 1 : 0;
    return count;
  }

  // From a new game through its only level to N on the campaign-finished
  // message: the board is being made.
  void startMakingTheBoard() {
    ASSERT_NO_FATAL_FAILURE(finishOneLevelCampaign());
    readScreen();
    keys({'N'});
    frame();
    ASSERT_EQ(gScreen, Screen::MakingBoard);
  }

  // ... and on until the board is shown.
  void toTheBoard() {
    ASSERT_NO_FATAL_FAILURE(startMakingTheBoard());
    const int presented = headless::presentCount();
    int frames = 0;
    for (; frames < 1000 && gScreen == Screen::MakingBoard; ++frames) {
      keys({'1'});
      ::usleep(5000);
      frame();
    }
    ASSERT_EQ(gScreen, Screen::Board);
    EXPECT_GE(headless::presentCount() - presented, frames);
    EXPECT_TRUE(contains(log(), "korvane-gen ended with 4: no job from it"));
    frame();
    EXPECT_EQ(gScreen, Screen::Board);
  }

  std::string name_;
  std::string generator_;
};

// N on the campaign-finished message: the jobs are made one run after
// another while the frames go on (a picture each frame, keys pressed
// meanwhile choose nothing), then the board waits for its key.
TEST_F(JobBoard, IsMadeWhileTheFramesGoOnThenTakesTheJobChosen) {
  toTheBoard();
  EXPECT_EQ(contractFolders(), 2);  // easy and normal
  keys({'3'});  // there is no third job
  frame();
  EXPECT_EQ(gScreen, Screen::Board);
  keys({'2'});
  frame();
  EXPECT_EQ(gScreen, Screen::ContractOutcome);
  EXPECT_EQ(contractFolders(), 1);
  EXPECT_TRUE(contains(log(), std::string("job board: took ") + gSettings.missionFolder + " (normal job"));
  EXPECT_EQ(engine.levelCount, 1);
  readScreen();
  keys({VK_ENTER});
  frame();
  EXPECT_EQ(gScreen, Screen::Credits);
}

TEST_F(JobBoard, EscTakesNoJobAndRemovesThemAll) {
  toTheBoard();
  keys({VK_ESCAPE});
  frame();
  EXPECT_EQ(gScreen, Screen::ContractOutcome);
  EXPECT_EQ(contractFolders(), 0);
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
}

// A game that ends while the board is made leaves none of it behind.
TEST_F(JobBoard, AGameEndedWhileItIsMadeLeavesNoJob) {
  ASSERT_NO_FATAL_FAILURE(startMakingTheBoard());
  for (int i = 0; i < 1000 && contractFolders() == 0; ++i) {
    ::usleep(5000);
    frame();
  }
  ASSERT_EQ(gScreen, Screen::MakingBoard);  // the second job's run goes on
  abandonContractBoard();  // as the game's shutdown does
  EXPECT_EQ(contractFolders(), 0);
}

}  // namespace
#endif
