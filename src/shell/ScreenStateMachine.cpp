// One frame of the game: the screen in force stepped once, each screen a
// small step function, and the moves from screen to screen and from level
// to level.
#include <cstdint>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "shell/ContractOffer.h"
#include "shell/GameScreen.h"
#include "shell/MainMenu.h"
#include "shell/MenuState.h"
#include "shell/PlayerProfile.h"
#include "shell/ResultScreens.h"
#include "shell/ScreenKeys.h"
#include "engine/Settings.h"
#include "shell/UEngine.h"
#include "world/LevelSession.h"
#include "sound/gvSound.h"
#include "world/UGameLevelManager.h"

namespace {

const char kCreditsNotice[] =
    "Korvane - (c) the Korvane team. For everyone who ever stayed up to see one more prompt.";
const char kGameFinished[] = "Campaign complete. Every target is down - press a key.";

// The end of a campaign: whether the job board is offered, and the line
// the outcome screen shows.
struct CampaignEnd {
  bool offer = false;
  char outcome[128] = {};
};
CampaignEnd gCampaignEnd;

void playMenuMusic(UEngine& engine) {
  if (gSettings.musicOn && engine.sound != nullptr) {
    engine.sound->playSoundFile(0, kMusicMenu, 1);
  }
}

void drawWindow(gvWindow* window) {
  if (window != nullptr) window->draw();
}

// A settings file that could not be written (Alt+Enter on this screen) is
// told on it until the player goes on.
void drawWriteProblem(RenderDevice* device, int32_t x, int32_t y) {
  if (gSettings.writeProblem[0] != '\0') device->drawText(x, y, gSettings.writeProblem);
}

void backToMenu(UEngine& engine) {
  emptyKeyQueue();  // keys meant for the level or the result screen
  gScreen = Screen::Menu;
  engine.currentLevel = 0;
  playMenuMusic(engine);
}

bool onLastLevel(const UEngine& engine) { return engine.currentLevel >= engine.levelCount - 1; }

// The level a won level is saved with: the next one, or the first after
// the campaign's last.
int32_t levelAfterWin(const UEngine& engine) { return onLastLevel(engine) ? 0 : engine.currentLevel + 1; }

// Before the running level's frame: the loss first, then the win. True
// when the level was won in this frame.
bool testLevelEnd(UEngine& engine) {
  UGameLevelManager& manager = *engine.levelManager;
  const bool lost = manager.levelLost(engine.session) != 0;
  if (lost) {
    // Keys typed for the level must not dismiss the result screen
    // before it is seen.
    emptyKeyQueue();
    gScreen = Screen::Lost;
    if (engine.sound != nullptr) engine.sound->stopChannel(1);
    if (gSettings.musicOn && engine.sound != nullptr) engine.sound->playSoundFile(0, kSoundGameLost, 0);
  }
  // Asked in the frame of a loss too (it counts the exit down on the
  // console), but a level lost in the frame its exit came due stays lost.
  if (manager.levelFinished(engine.session) && !lost) {
    emptyKeyQueue();
    gScreen = Screen::Accomplished;
    // Saved as the screen appears, not only when it is left: a game
    // closed on this screen keeps the level it won (a failure is told on
    // the screen).
    saveProgressTold(manager, gMenu.profileSlot, levelAfterWin(engine));
    return true;
  }
  return false;
}

void stepCredits(UEngine& engine) {
  drawWindow(engine.creditsWindow);
  engine.device->drawText(15, 580, kCreditsNotice);
  drawWriteProblem(engine.device, 15, 565);
  engine.device->endFrame();
  // Esc leaves the credits as it leaves every other menu screen.
  const int32_t key = screenKey(KeyedScreen::Credits);
  if (key == VK_ENTER || key == VK_ESCAPE) {
    gSettings.writeProblem[0] = '\0';
    gScreen = Screen::Menu;
  }
}

void stepLost(UEngine& engine) {
  drawWindow(engine.failedWindow);
  engine.device->drawText(10, 380, ">Shutdown (reason : mission failed) - press ENTER to reboot.");
  // Below it, what ended the mission.
  if (engine.levelManager != nullptr && engine.session.level.lossReason[0] != '\0') {
    engine.device->drawText(10, 395, engine.session.level.lossReason);
  }
  drawWriteProblem(engine.device, 10, 410);
  engine.device->endFrame();
  if (screenKey(KeyedScreen::Lost) == VK_ENTER) {
    gSettings.writeProblem[0] = '\0';
    backToMenu(engine);
  }
}

void stepPlaying(UEngine& engine, double elapsedMs) {
  UGameLevelManager& manager = *engine.levelManager;
  if (gSettings.writeProblem[0] != '\0' && manager.consoleWindow != nullptr) {
    // In place of the command line's row; the line is echoed again on
    // the row after it.
    manager.consoleWindow->print("\r> %s\n", gSettings.writeProblem);
    gSettings.writeProblem[0] = '\0';
  }
  if (manager.tick(engine.session, elapsedMs) == 1) backToMenu(engine);
  manager.levelFrame(engine.session);  // also in the frame the player left it
}

void stepIntro(UEngine& engine) {
  if (engine.levelManager != nullptr) {
    drawWindow(engine.levelManager->introBackgroundWindow);
    drawWindow(engine.levelManager->introTextWindow);
  }
  if (gMenu.saveProblem[0] != '\0') engine.device->drawText(10, 580, gMenu.saveProblem);
  drawWriteProblem(engine.device, 10, 565);
  engine.device->endFrame();
  if (screenKey(KeyedScreen::Intro) == VK_ENTER) {
    gMenu.saveProblem[0] = '\0';
    gSettings.writeProblem[0] = '\0';
    emptyKeyQueue();  // the level starts with nothing typed
    gScreen = Screen::Playing;
    engine.session.kept.levelStartSeconds = getTimeSeconds();
  }
}

// Enter on the accomplished screen: the next level's intro, or the end of
// the campaign.
void leaveAccomplished(UEngine& engine) {
  UGameLevelManager& manager = *engine.levelManager;
  // Saved again with the record of this moment: a save that fails keeps
  // the player on this screen, told why, until a further Enter goes on
  // (trying once more).
  const bool lastLevel = onLastLevel(engine);
  const bool alreadyTold = gMenu.saveProblem[0] != '\0';
  if (!saveProgressTold(manager, gMenu.profileSlot, levelAfterWin(engine)) && !alreadyTold) return;

  const int32_t levelTime = engine.session.level.tick.lastGameSecond - engine.session.kept.levelStartSeconds;
  gShellLog.print("\nLevel completed in %d minutes %d seconds.", levelTime / 60, levelTime % 60);

  if (!lastLevel) {
    gScreen = Screen::Intro;
    engine.currentLevel += 1;
    const char* name = engine.levelNames[engine.currentLevel];
    gShellLog.print("\nUEngine::Frame() - Loading level %s [%d of %d]", name, engine.currentLevel,
                    engine.levelCount);
    manager.clearLevel(engine.session);
    gShellLog.write("\nUEngine::Frame() - Clearing previous level.");
    loadLevelWithNotice(manager, name, engine.titleWindow, engine.device);
    gShellLog.write("\nUEngine::Frame() - Level loaded.");
    manager.resetConsoleState(engine.session);
    gShellLog.write("\nUEngine::Frame() - Level initialized.");
    return;
  }

  // The campaign is won: the profile (saved above) starts over at the first level.
  gMenu.saveProblem[0] = '\0';  // told on the accomplished screen
  playMenuMusic(engine);
  gScreen = Screen::Finished;
  engine.currentLevel = 0;
  gShellLog.write("\nUEngine::Frame() - game finished.");
  delete engine.levelManager;
  engine.levelManager = nullptr;
  // After the default campaign: a new campaign of contracts on N.
  gCampaignEnd = CampaignEnd{};
  gCampaignEnd.offer = contractOfferStands(gSettings.missionFolder);
}

void stepAccomplished(UEngine& engine) {
  UGameLevelManager& manager = *engine.levelManager;
  drawWindow(engine.titleWindow);
  drawAccomplishedStats(*engine.device, manager.player.hIQ, manager.player.balance, manager.player.targetsHacked);
  if (gMenu.saveProblem[0] != '\0') engine.device->drawText(10, 480, gMenu.saveProblem);
  drawWriteProblem(engine.device, 10, 495);
  engine.device->endFrame();
  if (screenKey(KeyedScreen::Accomplished) == VK_ENTER) {
    gSettings.writeProblem[0] = '\0';
    leaveAccomplished(engine);
  }
}

// The campaign-finished message: any key goes on to the credits, N (when
// offered) to the job board.
void stepFinished(UEngine& engine) {
  const int32_t key = screenKey(KeyedScreen::Finished);
  drawWindow(engine.titleWindow);
  engine.device->drawText(350, 420, kGameFinished);
  if (gCampaignEnd.offer) engine.device->drawText(200, 445, contractOfferLine());
  engine.device->endFrame();
  if (key == 0) return;
  if (!gCampaignEnd.offer || key != 'N') {
    gScreen = Screen::Credits;
    return;
  }
  const bool making = startContractBoard(gCampaignEnd.outcome, sizeof gCampaignEnd.outcome) != 0;
  gScreen = making ? Screen::MakingBoard : Screen::ContractOutcome;
}

void stepMakingBoard(UEngine& engine) {
  const int step = stepBoardMaking(engine, gCampaignEnd.outcome, sizeof gCampaignEnd.outcome);
  if (step == BOARD_READY) gScreen = Screen::Board;
  if (step == BOARD_OVER) gScreen = Screen::ContractOutcome;
}

void stepBoard(UEngine& engine) {
  if (!stepContractBoard(engine, gCampaignEnd.outcome, sizeof gCampaignEnd.outcome)) {
    gScreen = Screen::ContractOutcome;
  }
}

void stepContractOutcome(UEngine& engine) {
  const int32_t key = screenKey(KeyedScreen::ContractOutcome);
  drawWindow(engine.titleWindow);
  engine.device->drawText(200, 420, gCampaignEnd.outcome);
  engine.device->endFrame();
  if (key != 0) gScreen = Screen::Credits;
}

}  // namespace

const char* creditsNotice() { return kCreditsNotice; }
const char* gameFinishedMessage() { return kGameFinished; }

int UEngine::Frame(double elapsedMs) {
  nextScreenFrame();
  // A browser asks before its tab is closed while a level is played.
  platform::setLeaveWarning(gScreen == Screen::Playing);

  bool wonNow = false;
  if (gScreen == Screen::Playing) wonNow = testLevelEnd(*this);
  // Each screen in the order of the enum, stepped when it is the one in
  // force by then: a screen handed over to further down shows in this
  // same frame.
  if (gScreen == Screen::Menu) doGameMenu();
  if (gScreen == Screen::Login && stepLoginScreen(*this)) startNewPlayersGame(*this);
  if (gScreen == Screen::Credits) stepCredits(*this);
  if (gScreen == Screen::Exit) return 1;
  if (gScreen == Screen::Lost) stepLost(*this);
  // The frame a level is won in still ticks and draws the level once more
  // before the accomplished screen shows (a lost level stops at once).
  if (gScreen == Screen::Playing || (wonNow && gScreen == Screen::Accomplished)) stepPlaying(*this, elapsedMs);
  if (gScreen == Screen::Intro) stepIntro(*this);
  if (gScreen == Screen::Accomplished) stepAccomplished(*this);
  if (gScreen == Screen::Finished) stepFinished(*this);
  if (gScreen == Screen::MakingBoard) stepMakingBoard(*this);
  if (gScreen == Screen::Board) stepBoard(*this);
  if (gScreen == Screen::ContractOutcome) stepContractOutcome(*this);
  return 0;
}
