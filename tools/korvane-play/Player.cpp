#include "Player.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "engine/entryWindows.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/MenuState.h"
#include "shell/ModsAndSkins.h"
#include "shell/ProfileFile.h"
#include "shell/ProfileLists.h"
#include "shell/GameScreen.h"
#include "shell/ScreenKeys.h"
#include "shell/UEngine.h"
#include "sound/gvSound.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

// A frame of a running level in which more game time than this passes is a
// freeze: the player could not act while the traces ran on.
constexpr uint32_t kFreezeMs = 50;
// A frame that takes more real time than this is a hitch the player would
// see; said on stderr, as wall time depends on the machine.
constexpr double kSlowFrameMs = 50.0;

double wallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// True when the profile slot (0 to 4) holds a player.
bool slotUsed(int slot) {
  char path[kProfilePathSize];
  profileReadPath(slot, path, sizeof path);  // the campaign's own slots
  std::ifstream in(path);
  int used = 0;
  return in && (in >> used) && used != 0;
}

}  // namespace

Player::Player(const PlayOptions& options) : options_(options) {
  if (options_.stepMs < 1) options_.stepMs = 1;
  if (options_.quiet) out_ = std::tmpfile();
  if (out_ == nullptr) out_ = stdout;
}

// ------------------------------------------------------------ frames

void Player::frame() {
  // One pass of the game's main loop, on a clock that moves one step a pass.
  const int32_t now = getTimeMs();
  const int32_t elapsed = now - previousMs_;
  previousMs_ = now;
  pumpMessages();
  const bool wasPlaying = gScreen == Screen::Playing;
  const uint32_t before = headless::clockMs();
  const UGameLevelManager* running = wasPlaying ? gEngine.levelManager : nullptr;
  const bool traceBefore = running != nullptr && gEngine.session.level.traceTimer.active != 0;
  const int32_t traceLeftBefore = running != nullptr ? gEngine.session.level.traceTimer.remainingMs : 0;
  const double startMs = wallMs();
  gEngine.Frame(static_cast<double>(elapsed));
  const double frameMs = wallMs() - startMs;
  if (frameMs > kSlowFrameMs) {
    ++slowFrames_;
    // What the transcript holds so far goes out first, so the note never
    // lands inside a line that a caller looks for.
    std::fflush(out_);
    std::fflush(stdout);
    std::fprintf(stderr, "SLOW %s at [%s]: one frame took %.0f ms of wall time\n",
                 gEngine.levelNames[gEngine.currentLevel], levelClock().c_str(), frameMs);
  }
  if (running != nullptr && gEngine.levelManager == running) noteTraceStop(traceLeftBefore, traceBefore);
  // Only the game's own waits move the clock inside a frame: a script is
  // never given time it did not ask for.
  const uint32_t frozen = headless::clockMs() - before;
  if (wasPlaying && frozen > kFreezeMs) {
    ++freezes_;
    std::fflush(out_);
    std::printf("FROZEN %s at [%s]: one frame took %u ms of game time\n",
                gEngine.levelNames[gEngine.currentLevel], levelClock().c_str(), frozen);
  }

  if (!levelFrame_.empty() && gScreen == Screen::Playing) {
    saveFrame(levelFrame_);
    levelFrame_.clear();
  }
  UGameLevelManager* level = gEngine.levelManager;
  if (level != nullptr && (wasPlaying || gScreen == Screen::Playing)) transcript_.follow(gEngine.session, *level, out_);
  if (wasPlaying && end_ == LevelEnd::None) noteLevelEnd();
  if (gScreen == Screen::Credits && !creditsShown_) creditsShown_ = true;
  headless::advanceClockMs(static_cast<uint32_t>(options_.stepMs));
}

// A countdown that stopped (the player logged out, the crack or decryption
// finished) or was replaced by a new one, without tracing the player: how
// much it had left is the player's margin.
void Player::noteTraceStop(int32_t remainingBefore, bool activeBefore) {
  const TraceTimer& trace = gEngine.session.level.traceTimer;
  if (!activeBefore || trace.expired) return;
  if (trace.active && trace.remainingMs <= remainingBefore) return;  // still counting down
  std::fprintf(out_, "  [trace] stopped with %.2f s left\n", remainingBefore / 1000.0);
  if (closestMs_ < 0 || remainingBefore < closestMs_) {
    closestMs_ = remainingBefore;
    closestAt_ = levelClock();
  }
}

// The last presented frame as a binary PPM picture, for comparing the
// screens of other builds (the web version) with this one's.
void Player::saveFrame(const std::string& name) {
  if (options_.framesDir.empty()) return;
  const uint32_t* pixels = headless::lastFrame();
  const int w = headless::lastFrameWidth(), h = headless::lastFrameHeight();
  if (pixels == nullptr || w <= 0 || h <= 0) return;
  const std::string path = options_.framesDir + "/" + name + ".ppm";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "korvane-play: cannot write %s\n", path.c_str());
    return;
  }
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * w + x];
      row[x * 3] = static_cast<unsigned char>(p >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(p >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(p);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  std::fclose(f);
}

void Player::pressKey(int code) {
  headless::keyDown(code);
  frame();
}

// A screen between levels takes only keys pressed after its first moment:
// like a player, the tool looks at it that long before pressing a key.
void Player::readScreen() {
  for (int ms = 0; ms < kScreenMomentMs; ms += options_.stepMs) frame();
}

void Player::frames(double seconds) {
  const long count = std::lround(seconds * 1000.0 / options_.stepMs);
  for (long i = 0; i < count && levelRunning(); ++i) frame();
}

bool Player::levelRunning() const { return end_ == LevelEnd::None && gScreen == Screen::Playing; }

void Player::noteLevelEnd() {
  if (gScreen == Screen::Lost) {
    end_ = LevelEnd::Lost;
    endReason_ = lossReason();
  } else if (gScreen == Screen::Accomplished) {
    end_ = LevelEnd::Accomplished;
  } else if (gScreen == Screen::Menu) {
    end_ = LevelEnd::Left;  // Enter on the exit prompt
  }
}

std::string Player::lossReason() const {
  const UGameLevelManager* level = gEngine.levelManager;
  if (level == nullptr) return "";
  if (gEngine.session.level.traceTimer.expired) return "traced: the trace countdown ran out";
  if (level->player.balance < 1) return "out of money: the account reached " + std::to_string(level->player.balance) + " $";
  if (gEngine.session.level.trace.globalTrace >= 2000.0f) return "globally traced: the global trace reached 100 %";
  return "";
}

std::string Player::levelClock() const {
  int seconds = getTimeSeconds() - gEngine.session.kept.levelStartSeconds;
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

// ------------------------------------------------------------ start-up and menu

void Player::startUp() {
  // What the game writes to standard output goes with the transcript (and
  // nowhere when quiet).
  setProfileListOutput(out_);
  // As the program's entry does it.
  loadPlaylist(kMusicPlaylist);
  emptyKeyQueue();
  gEngineLog.write("\nStarting Korvane");
  createGameWindow(1);
  gEngine.Init();
  frame();
  saveFrame("menu");
}

void Player::menuDownTo(const int32_t& choice, int target) {
  // A long list (the mods) takes as many presses as it has entries.
  for (int guard = 0; choice != target && guard < target + 12; ++guard) pressKey(VK_DOWN_KEY);
}

int Player::chooseMod() {
  // The mods as the GAME MOD list finds them: the list scrolls, so any of
  // them is reached with Down from the top.
  auto found = std::make_unique<FoundFiles>();
  const int count = findMods(*found);
  int index = -1;
  for (int i = 0; i < count; ++i) {
    if (options_.mod == found->entries[i].name) index = i;
  }
  if (index < 0) {
    std::fprintf(stderr, "korvane-play: no game mod kvn-mission-extra/%s in the GAME MOD list\n",
                 options_.mod.c_str());
    return PLAY_ERROR;
  }
  menuDownTo(gMenu.mainChoice, MENU_MOD);
  pressKey(VK_ENTER);
  if (gMenu.menuState != MENU_MOD) {
    std::fprintf(stderr, "korvane-play: the GAME MOD list did not open\n");
    return PLAY_ERROR;
  }
  menuDownTo(gMenu.listChoice, index);
  if (gMenu.listChoice != index) {
    std::fprintf(stderr, "korvane-play: the GAME MOD list did not reach kvn-mission-extra/%s\n", options_.mod.c_str());
    return PLAY_ERROR;
  }
  pressKey(VK_ENTER);
  std::fprintf(out_, "Game mod: %s -> %s (%d levels)\n", options_.mod.c_str(), gSettings.missionFolder,
               gEngine.levelCount);
  // Back up to CONNECT.
  for (int guard = 0; gMenu.mainChoice != 0 && guard < 12; ++guard) pressKey(VK_UP_KEY);
  return PLAY_ALL_ACCOMPLISHED;
}

int Player::startNewPlayer() {
  int slot = -1;
  for (int s = 0; s < 5 && slot < 0; ++s) {
    if (!slotUsed(s)) slot = s;
  }
  if (slot < 0) {
    std::fprintf(stderr, "korvane-play: all five player slots are in use\n");
    return PLAY_ERROR;
  }
  menuDownTo(gMenu.mainChoice, MENU_CONNECT);
  pressKey(VK_ENTER);
  if (gMenu.menuState != MENU_CONNECT) {
    std::fprintf(stderr, "korvane-play: the player slot list did not open\n");
    return PLAY_ERROR;
  }
  menuDownTo(gMenu.listChoice, slot);
  pressKey(VK_ENTER);
  typeLogin();
  if (gScreen != Screen::Intro || gEngine.levelManager == nullptr) {
    std::fprintf(stderr, "korvane-play: choosing the new player slot did not start a game\n");
    return PLAY_ERROR;
  }
  // The slot list's own lines (into the transcript) end unfinished.
  std::fprintf(out_, "\n");
  std::fprintf(out_, "New player '%s' in slot %d, campaign %s (%d levels)\n", gSettings.playerName, slot + 1,
               gSettings.missionFolder, gEngine.levelCount);
  return PLAY_ALL_ACCOMPLISHED;
}

// The login screen came up in the last frame: a frame to look at it, then
// the name one key a frame and Enter.
void Player::typeLogin() {
  if (gScreen != Screen::Login) return;
  frame();
  for (char c : options_.name) pressKey(typedKeyOf(c));
  pressKey(VK_ENTER);
}

// The campaign-finished message came up in the last frame: read, then any
// key but N (the job board) goes on to the credits.
void Player::endCampaignMessage() {
  if (gScreen != Screen::Finished) return;
  readScreen();
  pressKey(VK_ENTER);
}

// ------------------------------------------------------------ steps

void Player::printStep(const Step& step) {
  if (gEngine.levelManager != nullptr) transcript_.statusLines(*gEngine.levelManager, out_);
  std::fprintf(out_, ">>> [%s] %s\n", levelClock().c_str(), step.source.c_str());
}

void Player::typeText(const std::string& text) {
  for (char c : text) {
    if (!levelRunning()) return;
    pressKey(typedKeyOf(c));
    keyPause();
  }
}

// A typist slower than one key a frame: the frames until the next key.
void Player::keyPause() {
  for (int ms = options_.stepMs; ms < options_.keyMs && levelRunning(); ms += options_.stepMs) frame();
}

void Player::moveOrClick(const Step& step) {
  headless::mouseMove(step.x, step.y);
  if (step.kind == StepKind::Click) headless::leftClick(step.x, step.y);
  if (step.kind == StepKind::RightClick) headless::rightClick(step.x, step.y);
  frame();
}

void Player::waitFor(const Step& step) {
  UGameLevelManager* level = gEngine.levelManager;
  const long limit = std::lround(options_.waitforSeconds * 1000.0 / options_.stepMs);
  for (long i = 0; levelRunning(); ++i) {
    if (level != nullptr && transcript_.recentlyShown(*level, step.text)) return;
    if (i >= limit) {
      std::fflush(out_);
      std::printf("STOPPED at %s: \"%s\" did not show within %.0f s\n", step.where.c_str(), step.text.c_str(),
                  options_.waitforSeconds);
      stopped_ = true;
      return;
    }
    frame();
  }
}

void Player::note(const Step& step) {
  UGameLevelManager* level = gEngine.levelManager;
  const std::string word = level != nullptr ? transcript_.wordAfter(*level, step.text) : "";
  if (word.empty()) {
    std::fflush(out_);
    std::printf("STOPPED at %s: \"%s\" is not on the screen\n", step.where.c_str(), step.text.c_str());
    stopped_ = true;
    return;
  }
  for (auto& kept : notes_) {
    if (kept.first == step.name) {
      kept.second = word;
      std::fprintf(out_, "  (noted $%s = %s)\n", step.name.c_str(), word.c_str());
      return;
    }
  }
  notes_.emplace_back(step.name, word);
  std::fprintf(out_, "  (noted $%s = %s)\n", step.name.c_str(), word.c_str());
}

// Types a type or text step, its notes filled in. False when it cannot be typed.
bool Player::typeStep(const Step& step) {
  std::string text = step.text;
  const std::string error = substituteNotes(text, notes_);
  if (!error.empty()) {
    std::fflush(out_);
    std::printf("STOPPED at %s: %s\n", step.where.c_str(), error.c_str());
    stopped_ = true;
    return false;
  }
  transcript_.clearRecent();
  typeText(text);
  return true;
}

void Player::printIntro() {
  UGameLevelManager* level = gEngine.levelManager;
  if (level == nullptr) return;
  const std::string intro = windowText(level->introTextWindow);
  size_t start = 0;
  while (start < intro.size()) {
    size_t end = intro.find('\n', start);
    if (end == std::string::npos) end = intro.size();
    std::fprintf(out_, "  [intro] %s\n", intro.substr(start, end - start).c_str());
    start = end + 1;
  }
}

// After a lost level: Enter on the failed screen, then CONNECT and the
// player's own slot, which resumes the saved game at the level reached.
bool Player::resumeSavedGame() {
  readScreen();
  pressKey(VK_ENTER);
  if (gScreen != Screen::Menu) return false;
  menuDownTo(gMenu.mainChoice, MENU_CONNECT);
  pressKey(VK_ENTER);
  if (gMenu.menuState != MENU_CONNECT) return false;
  const int slot = gMenu.profileSlot;
  menuDownTo(gMenu.listChoice, slot);
  pressKey(VK_ENTER);
  std::fprintf(out_, "\n");  // the slot list's own lines end unfinished
  return gScreen == Screen::Intro;
}

// Plays the steps [first, end) of one level. Says whether the run goes on
// (status then says why not).
Player::Next Player::playLevel(const std::vector<Step>& steps, size_t first, size_t end, int& status) {
  const std::string& name = steps[first].text;
  if (creditsShown_ || gScreen != Screen::Intro) {
    std::printf("ERROR %s: the script plays level %s, but the campaign has no level left\n",
                steps[first].where.c_str(), name.c_str());
    status = PLAY_ERROR;
    return Next::Stop;
  }
  const char* current = gEngine.levelNames[gEngine.currentLevel];
  if (name != current) {
    std::printf("ERROR %s: the script plays level %s, but the game is at level %s\n",
                steps[first].where.c_str(), name.c_str(), current);
    status = PLAY_ERROR;
    return Next::Stop;
  }
  // A retry line ends the level's steps: the level is to be lost.
  const bool lossExpected = steps[end - 1].kind == StepKind::Retry;
  if (lossExpected) --end;

  std::fprintf(out_, "\n=== LEVEL %d of %d: %s ===\n", gEngine.currentLevel + 1, gEngine.levelCount, current);
  printIntro();
  end_ = LevelEnd::None;
  endReason_.clear();
  stopped_ = false;
  closestMs_ = -1;
  closestAt_.clear();
  transcript_.resetConsoleState();
  readScreen();
  pressKey(VK_ENTER);  // through the intro
  if (gScreen != Screen::Playing) {
    std::printf("ERROR: Enter on the intro of %s did not start the level\n", current);
    status = PLAY_ERROR;
    return Next::Stop;
  }
  levelFrame_ = current;  // saved with the level's first frame (this one drew the intro)

  // What was being typed when the previous level ended is still on the
  // command line: a player deletes it first.
  const CommandLine& line = gEngine.levelManager->commandLine;
  if (line.lineLength > 0) {
    std::fprintf(out_, ">>> [%s] (deleting \"%s\", left on the command line)\n", levelClock().c_str(), line.line);
    pressKey(VK_END_KEY);
    for (int guard = 0; line.lineLength > 0 && guard < CommandLine::kLineSize && levelRunning(); ++guard) {
      pressKey(VK_BACKSPACE);
    }
  }

  size_t played = first + 1;
  for (; played < end && levelRunning() && !stopped_; ++played) {
    const Step& step = steps[played];
    printStep(step);
    switch (step.kind) {
      case StepKind::Type:
        if (typeStep(step) && levelRunning()) {
          pressKey(VK_ENTER);
          keyPause();
        }
        break;
      case StepKind::Text:
        typeStep(step);
        break;
      case StepKind::Note:
        note(step);
        break;
      case StepKind::Key:
        transcript_.clearRecent();
        pressKey(step.key);
        keyPause();
        break;
      case StepKind::Wait:
        frames(step.seconds);
        break;
      case StepKind::WaitFor:
        waitFor(step);
        break;
      case StepKind::Move:
      case StepKind::Click:
      case StepKind::RightClick:
        transcript_.clearRecent();
        moveOrClick(step);
        break;
      case StepKind::Level:
      case StepKind::Retry:
        break;
    }
  }
  if (played < end && end_ != LevelEnd::None) {
    std::fprintf(out_, "(the level ended before %s; %zu step(s) not played)\n", steps[played].where.c_str(),
                 end - played);
  }
  // The level ends by itself: 20 seconds after the goals were met.
  if (!stopped_ && levelRunning()) {
    std::fprintf(out_, ">>> [%s] (script done, the level plays on)\n", levelClock().c_str());
    frames(options_.endSeconds);
  }
  if (gEngine.levelManager != nullptr) transcript_.flushAll(gEngine.session, *gEngine.levelManager, out_);

  UGameLevelManager* level = gEngine.levelManager;
  const std::string clock = levelClock();
  if (lossExpected) {
    std::fflush(out_);
    if (end_ != LevelEnd::Lost) {
      std::printf("NOT LOST %s: the script expected the level to be lost before its retry\n", current);
      status = PLAY_NOT_ACCOMPLISHED;
      return Next::Stop;
    }
    std::printf("LOST %s (level time %s: %s), as the script expected\n", current, clock.c_str(),
                endReason_.c_str());
    if (!resumeSavedGame()) {
      std::printf("ERROR: the saved game of slot %d did not resume after the loss\n", gMenu.profileSlot + 1);
      status = PLAY_ERROR;
      return Next::Stop;
    }
    std::printf("RETRY %s: the saved game of slot %d resumes at level %s\n", current, gMenu.profileSlot + 1,
                gEngine.levelNames[gEngine.currentLevel]);
    return Next::Retried;
  }
  if (end_ == LevelEnd::Accomplished) {
    saveFrame(std::string(current) + "-accomplished");
    std::fflush(out_);
    std::printf("ACCOMPLISHED %s (level time %s, hIQ %d, balance %d $, targets hacked %d)\n", current,
                clock.c_str(), level->player.hIQ, level->player.balance, level->player.targetsHacked);
    if (closestMs_ >= 0) {
      std::printf("CLOSEST TRACE %s: %.2f s left at [%s]\n", current, closestMs_ / 1000.0, closestAt_.c_str());
      if (options_.marginSeconds > 0 && closestMs_ < options_.marginSeconds * 1000.0) {
        std::printf("TOO CLOSE %s: a trace stopped with less than the %.0f s asked for\n", current,
                    options_.marginSeconds);
        status = PLAY_NOT_ACCOMPLISHED;
        return Next::Stop;
      }
    }
    readScreen();
    pressKey(VK_ENTER);  // on to the next level's intro, or the end of the campaign
    endCampaignMessage();
    if (creditsShown_) {
      std::fflush(out_);
      std::printf("CAMPAIGN COMPLETE\n");
    }
    return Next::Continue;
  }
  if (end_ == LevelEnd::Lost) {
    std::fflush(out_);
    std::printf("LOST %s (level time %s: %s)\n", current, clock.c_str(), endReason_.c_str());
  } else if (end_ == LevelEnd::Left) {
    std::fflush(out_);
    std::printf("LEFT %s (level time %s: the exit prompt took the player back to the main menu)\n", current,
                clock.c_str());
  } else {
    std::fflush(out_);
    std::printf("NOT ACCOMPLISHED %s (still running at level time %s)\n", current, clock.c_str());
  }
  status = PLAY_NOT_ACCOMPLISHED;
  return Next::Stop;
}

int Player::run(const std::vector<Step>& steps) {
  if (steps.empty() || steps[0].kind != StepKind::Level) {
    std::fprintf(stderr, "korvane-play: a script begins with a 'level NAME' line\n");
    return PLAY_ERROR;
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind != StepKind::Retry) continue;
    const bool last = i + 1 == steps.size();
    if (last || steps[i + 1].kind != StepKind::Level || steps[i - 1].kind == StepKind::Level) {
      std::fprintf(stderr, "korvane-play: %s: retry ends the steps of a level and a 'level' line follows it\n",
                   steps[i].where.c_str());
      return PLAY_ERROR;
    }
  }
  startUp();
  if (!options_.mod.empty()) {
    const int status = chooseMod();
    if (status != PLAY_ALL_ACCOMPLISHED) return status;
  }
  int status = startNewPlayer();
  if (status != PLAY_ALL_ACCOMPLISHED) return status;

  // A retried level counts once: by the play after its retry.
  int levels = 0, accomplished = 0;
  for (const Step& step : steps) levels += step.kind == StepKind::Level ? 1 : step.kind == StepKind::Retry ? -1 : 0;
  for (size_t first = 0; first < steps.size();) {
    size_t end = first + 1;
    while (end < steps.size() && steps[end].kind != StepKind::Level) ++end;
    const Next next = playLevel(steps, first, end, status);
    if (next == Next::Stop) break;
    if (next == Next::Continue) ++accomplished;
    first = end;
  }
  std::fflush(out_);
  std::printf("RESULT: %d of %d level(s) accomplished\n", accomplished, levels);
  if (slowFrames_ > 0) std::fprintf(stderr, "SLOW: %d frame(s) took over 50 ms of wall time\n", slowFrames_);
  if (freezes_ > 0) {
    std::printf("FROZEN: %d frame(s) of a running level took game time\n", freezes_);
    if (status == PLAY_ALL_ACCOMPLISHED) status = PLAY_NOT_ACCOMPLISHED;
  }
  return status;
}
