// The scripted player: starts the game on the headless platform as a new
// player would (main menu, player slot, login name, intro) and plays the
// script's steps frame by frame, printing what the screens show and how
// every level ended.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Script.h"
#include "Transcript.h"

struct PlayOptions {
  std::string mod;              // a ".mod" file of kvn-mission-extra; "" = the game's own campaign
  std::string name = "walker";  // the new player's login name
  int stepMs = 20;              // game time of one frame
  int keyMs = 0;                // time from one typed key to the next; 0 = one frame
  double endSeconds = 60;       // how long the end of a level is awaited after its last step
  double waitforSeconds = 180;  // how long a waitfor step waits
  bool quiet = false;           // results only, no transcript
  std::string framesDir;        // where to save frames of set moments; "" = none
  double marginSeconds = 0;     // a trace countdown that stops with less left fails the level; 0 = no check
};

// Exit statuses of a run.
enum PlayStatus : int {
  PLAY_ALL_ACCOMPLISHED = 0,  // every level of the script was accomplished
  PLAY_NOT_ACCOMPLISHED = 1,  // a level was lost, or did not end
  PLAY_ERROR = 2,             // the script or the game folder is at fault
};

class Player {
 public:
  explicit Player(const PlayOptions& options);

  // Runs the game from start-up through the steps (the working directory
  // is the game folder). Returns a PlayStatus.
  int run(const std::vector<Step>& steps);

 private:
  enum class LevelEnd { None, Accomplished, Lost, Left };

  void startUp();
  int chooseMod();
  int startNewPlayer();
  enum class Next { Stop, Continue, Retried };
  Next playLevel(const std::vector<Step>& steps, size_t first, size_t end, int& status);
  bool resumeSavedGame();

  void frame();             // one pass of the main loop
  void pressKey(int code);  // one key, one frame
  void frames(double seconds);
  void readScreen();  // looks at a screen between levels until it takes keys
  void typeText(const std::string& text);
  void keyPause();
  void moveOrClick(const Step& step);
  void waitFor(const Step& step);
  void note(const Step& step);
  bool typeStep(const Step& step);
  void menuDownTo(const int32_t& choice, int target);

  void typeLogin();
  void endCampaignMessage();
  bool levelRunning() const;
  void noteLevelEnd();
  std::string levelClock() const;
  std::string lossReason() const;
  void printStep(const Step& step);
  void printIntro();
  void saveFrame(const std::string& name);

  PlayOptions options_;
  std::FILE* out_ = stdout;  // the transcript (a sink when quiet)
  LevelTranscript transcript_;
  LevelEnd end_ = LevelEnd::None;
  std::string endReason_;
  std::vector<std::pair<std::string, std::string>> notes_;  // $name -> word
  int32_t previousMs_ = 0;
  bool creditsShown_ = false;
  int freezes_ = 0;        // frames of a running level that took game time
  int slowFrames_ = 0;     // frames that took over 50 ms of wall time
  int32_t closestMs_ = -1;  // least trace time left when a countdown stopped in this level; -1 none
  std::string closestAt_;   // the level clock then
  void noteTraceStop(int32_t remainingBefore, bool activeBefore);
  bool stopped_ = false;  // a step could not be played: the level is given up
  std::string levelFrame_;  // the level whose first frame is still to be saved
};
