// One frame of the game: the screen flags tested in their fixed order, the
// result screens and the move from level to level.
#include <cstdint>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "engine/entryWindows.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "shell/ContractOffer.h"
#include "shell/MenuState.h"
#include "shell/PlayerProfile.h"
#include "shell/ResultScreens.h"
#include "shell/ScreenFlags.h"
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

void clearAllFlags() {
  gScreen.screenMenu = 0;
  gScreen.screenIntro = 0;
  gScreen.screenPlaying = 0;
  gScreen.screenLost = 0;
  gScreen.screenAccomplished = 0;
  gScreen.screenCredits = 0;
  gScreen.screenExit = 0;
}

void backToMenu(UEngine& engine) {
  emptyKeyQueue();  // keys meant for the level or the result screen
  gScreen.screenPlaying = 0;
  gScreen.screenMenu = 1;
  engine.currentLevel = 0;
  playMenuMusic(engine);
}

bool onLastLevel(const UEngine& engine) { return engine.currentLevel >= engine.levelCount - 1; }

// The level a won level is saved with: the next one, or the first after
// the campaign's last.
int32_t levelAfterWin(const UEngine& engine) { return onLastLevel(engine) ? 0 : engine.currentLevel + 1; }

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
    clearAllFlags();
    gScreen.screenIntro = 1;
    engine.currentLevel += 1;
    const char* name = engine.levelNames[engine.currentLevel];
    gShellLog.print("\nUEngine::Frame() - Loading level %s [%d of %d]", name, engine.currentLevel,
                    engine.levelCount);
    manager.clearLevel(engine.session);
    gShellLog.write("\nUEngine::Frame() - Clearing previous level.");
    loadLevelWithNotice(manager, name, engine.titleWindow, engine.device);
    gShellLog.write("\nUEngine::Frame() - Level loaded.");
    manager.startLevel(engine.session);
    gShellLog.write("\nUEngine::Frame() - Level initialized.");
    return;
  }

  // The campaign is won: the profile (saved above) starts over at the first level.
  gMenu.saveProblem[0] = '\0';  // told on the accomplished screen
  playMenuMusic(engine);
  clearAllFlags();
  gScreen.screenCredits = 1;
  engine.currentLevel = 0;
  gShellLog.write("\nUEngine::Frame() - game finished.");
  delete engine.levelManager;
  engine.levelManager = nullptr;

  // After the default campaign: a new campaign of contracts on N.
  const bool offer = contractOfferStands(gSettings.missionFolder);
  int32_t key = 0;
  do {
    pumpMessages();
    key = screenKey(KeyedScreen::Finished);
    drawWindow(engine.titleWindow);
    engine.device->drawText(350, 420, kGameFinished);
    if (offer) engine.device->drawText(200, 445, contractOfferLine());
    engine.device->endFrame();
  } while (key == 0 && !windowCloseRequested());
  if (!offer || key != 'N') return;

  char outcome[128];
  makeContractCampaign(engine, outcome, sizeof outcome);
  key = 0;
  do {
    pumpMessages();
    key = screenKey(KeyedScreen::ContractOutcome);
    drawWindow(engine.titleWindow);
    engine.device->drawText(200, 420, outcome);
    engine.device->endFrame();
  } while (key == 0 && !windowCloseRequested());
}

}  // namespace

const char* creditsNotice() { return kCreditsNotice; }
const char* gameFinishedMessage() { return kGameFinished; }

int UEngine::Frame(double elapsedMs) {
  nextScreenFrame();
  // A browser asks before its tab is closed while a level is played.
  platform::setLeaveWarning(gScreen.screenPlaying);

  // 1. Level end tests: the loss first.
  if (gScreen.screenPlaying) {
    if (levelManager->levelLost(session)) {
      // Keys typed for the level must not dismiss the result screen
      // before it is seen.
      emptyKeyQueue();
      gScreen.screenLost = 1;
      if (sound != nullptr) sound->stopChannel(1);
      if (gSettings.musicOn && sound != nullptr) sound->playSoundFile(0, kSoundGameLost, 0);
    }
    if (gScreen.screenPlaying && levelManager->levelFinished(session)) {
      emptyKeyQueue();
      gScreen.screenAccomplished = 1;
      // Saved as the screen appears, not only when it is left: a game
      // closed on this screen keeps the level it won (a failure is told on
      // the screen).
      saveProgressTold(*levelManager, gMenu.profileSlot, levelAfterWin(*this));
    }
  }

  // 2. Menu.
  if (gScreen.screenMenu) doGameMenu();

  // 3. Credits.
  if (gScreen.screenCredits) {
    drawWindow(creditsWindow);
    device->drawText(15, 580, kCreditsNotice);
    drawWriteProblem(device, 15, 565);
    device->endFrame();
    // Esc leaves the credits as it leaves every other menu screen.
    const int32_t key = screenKey(KeyedScreen::Credits);
    if (key == VK_ENTER || key == VK_ESCAPE) {
      gSettings.writeProblem[0] = '\0';
      gScreen.screenCredits = 0;
      gScreen.screenMenu = 1;
    }
  }

  // 4. Exit.
  if (gScreen.screenExit) return 1;

  // 5. Mission failed.
  if (gScreen.screenLost) {
    gScreen.screenPlaying = 0;
    drawWindow(failedWindow);
    device->drawText(10, 380, ">Shutdown (reason : mission failed) - press ENTER to reboot.");
    // Below it, what ended the mission.
    if (levelManager != nullptr && session.level.lossReason[0] != '\0') {
      device->drawText(10, 395, session.level.lossReason);
    }
    drawWriteProblem(device, 10, 410);
    device->endFrame();
    if (screenKey(KeyedScreen::Lost) == VK_ENTER) {
      gSettings.writeProblem[0] = '\0';
      gScreen.screenLost = 0;
      backToMenu(*this);
    }
  }

  // 6. The running level.
  if (gScreen.screenPlaying) {
    if (gSettings.writeProblem[0] != '\0' && levelManager->consoleWindow != nullptr) {
      // In place of the command line's row; the line is echoed again on
      // the row after it.
      levelManager->consoleWindow->print("\r> %s\n", gSettings.writeProblem);
      gSettings.writeProblem[0] = '\0';
    }
    if (levelManager->tick(session, elapsedMs) == 1) backToMenu(*this);
    levelManager->levelFrame(session);
  }

  // 7. The level intro.
  if (gScreen.screenIntro) {
    if (levelManager != nullptr) {
      drawWindow(levelManager->introBackgroundWindow);
      drawWindow(levelManager->introTextWindow);
    }
    if (gMenu.saveProblem[0] != '\0') device->drawText(10, 580, gMenu.saveProblem);
    drawWriteProblem(device, 10, 565);
    device->endFrame();
    if (screenKey(KeyedScreen::Intro) == VK_ENTER) {
      gMenu.saveProblem[0] = '\0';
      gSettings.writeProblem[0] = '\0';
      emptyKeyQueue();  // the level starts with nothing typed
      clearAllFlags();
      gScreen.screenPlaying = 1;
      session.kept.levelStartSeconds = getTimeSeconds();
    }
  }

  // 8. Mission accomplished.
  if (gScreen.screenAccomplished) {
    gScreen.screenPlaying = 0;
    drawWindow(titleWindow);
    drawAccomplishedStats(*device, levelManager->player.hIQ, levelManager->player.balance, levelManager->player.targetsHacked);
    if (gMenu.saveProblem[0] != '\0') device->drawText(10, 480, gMenu.saveProblem);
    drawWriteProblem(device, 10, 495);
    device->endFrame();
    if (screenKey(KeyedScreen::Accomplished) == VK_ENTER) {
      gSettings.writeProblem[0] = '\0';
      leaveAccomplished(*this);
      return 0;
    }
  }
  return 0;
}
