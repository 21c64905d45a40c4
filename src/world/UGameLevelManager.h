// The world of the game in progress: the level's hosts with their files,
// the player's own files, private messages, goals, the player record that
// carries over from level to level, the level screen's windows and the
// command line. What the level does with them between frames is the
// LevelSession (world/LevelSession.h).
//
// One object lives from the first game started in the menu to the end of
// the campaign. LoadLevel refills it for every level, clearLevel empties it
// between levels; the player record survives both.
#pragma once

#include <cstdint>

#include "console/CommandLine.h"
#include "world/LevelSession.h"
#include "world/PlayerRecord.h"
#include "world/WorldRecords.h"
#include "world/gvTargetHost.h"

class RenderDevice;
class gvSound;
class gvWindow;

class UGameLevelManager {
 public:
  UGameLevelManager(RenderDevice* device, gvSound* sound);
  ~UGameLevelManager();
  UGameLevelManager(const UGameLevelManager&) = delete;
  UGameLevelManager& operator=(const UGameLevelManager&) = delete;

  // ---- world: loading and lookups
  // Turns the level folder levelName of the mission folder into the world.
  void LoadLevel(const char* levelName);
  // Told between the parts of a load how far it has come, in thousandths
  // (1000 when done): the shell shows it when a load takes more than a
  // moment. No one is told when report is null.
  struct LoadProgress {
    void (*report)(void* user, int32_t permille) = nullptr;
    void* user = nullptr;
  };
  LoadProgress loadProgress;
  // The whole level start, run right after LoadLevel (it keeps its first
  // name, though it resets far more than the console): the session's level
  // part afresh, no files of the player's, nothing typed carried over.
  void resetConsoleState(LevelSession& session);
  // Empties the level between levels; the player record survives.
  void clearLevel(LevelSession& session);
  // Index of the first host named exactly name; -1 (and a log line) if none.
  int32_t FindHost(const char* name);
  // The same answer and log line, trying the host at hint first (hint
  // follows the answer): for look-ups made every frame.
  int32_t FindHost(const char* name, int32_t& hint);

  // ---- level simulation and commands
  // Delivers one private message: a ".wav" message is played once, a text
  // message goes into the inbox unless it is there already.
  void addPrivateMessage(LevelSession& session, PrivateMessage& message);
  // 1 when the level is lost (traced, broke or globally traced); the
  // reason is kept in lossReason for the failed screen.
  int levelLost(LevelSession& session);
  // 1 in the frame the level ends as accomplished: 20 s after all goals
  // held (or the exit was scheduled otherwise).
  int levelFinished(LevelSession& session);
  // The software store: books the order code, or says why not.
  void buySoftware(const char* code);

  // ---- the level tick and the console commands (simulation/, commands/)
  // One frame of a running level; 1 when the player confirmed leaving it.
  int32_t tick(LevelSession& session, double frameMs);
  // The rest of a running level's frame after the tick: the level screen's
  // own steps (music, host messages, paging, the map, the global trace
  // growth) in order between the drawing of the screen, which it ends
  // (render/LevelScreen.cpp).
  void levelFrame(LevelSession& session);
  // Runs one console command (a CommandId) through the busy rules; the
  // argument is null for the unknown command.
  void executeSystemCommand(LevelSession& session, int32_t id, const char* argument);
  // Runs the entered command line, if one is ready (last step of the tick).
  void dispatchCommandLine(LevelSession& session);
  // Puts the console keywords into commandWords in completion order.
  void fillCommandWords();
  // Replaces iconWindow by a 64x64 picture at (300, 50).
  void setActivityIcon(const char* path);
  // Draws iconWindow's picture in the skin's icon colour, if it has one.
  void colourActivityIcon();
  // The timed operations, one step each per frame.
  void wireTransferStep(LevelSession& session);
  enum class FileTransfer { Download, Upload };
  void fileTransferStep(LevelSession& session, FileTransfer which);
  void crackStep(LevelSession& session);
  void decryptStep(LevelSession& session);
  // The trace countdown step, the traced check and the trace display.
  void traceStep(LevelSession& session);
  // Shows the scan window's host again when its trace time changed since
  // it was shown (a connection wears a host down).
  void scanRefreshStep(LevelSession& session);
  // Steps of the level screen: the global trace growth for a frame of
  // frameMs, and the map interaction with the pointer and this frame's
  // click latches.
  void growGlobalTrace(LevelSession& session, double frameMs);
  // A finished crack or decryption ends the countdown it started, if that
  // still runs: clears traceWindow and prints idleLine into it.
  void endAttackCountdown(LevelSession& session, int32_t attack, const char* idleLine);
  void globalTraceStep(LevelSession& session);  // the growth of one drawn frame, by level time
  void mapInteraction(LevelSession& session, int32_t x, int32_t y, int leftClick, int rightClick);
  // Private messages and goals.
  void messageDisplayStep(LevelSession& session);   // message counter and current message text
  void messageDeliveryStep(LevelSession& session);  // the four pending tables
  void goalsOverlayStep();     // rewrites goalsWindow while it is open

  // ---- data
  CommandLine commandLine;  // the typed line with commandWords, hostWords, fileWords
  gvSound* sound = nullptr;  // not owned

  gvTargetHost* hosts = nullptr;  // owned, hostCount records in use
  int32_t hostCount = 0;
  int32_t hostRecords = 0;        // records made; a later level with as many hosts reuses them

  // Level windows, owned, created by LoadLevel.
  gvWindow* backgroundWindow = nullptr;
  gvWindow* scanWindow = nullptr;
  gvWindow* transferWindow = nullptr;
  gvWindow* targetMapWindow = nullptr;
  gvWindow* iconWindow = nullptr;
  gvWindow* crackerWindow = nullptr;
  gvWindow* traceWindow = nullptr;
  gvWindow* consoleWindow = nullptr;
  gvWindow* infoWindow = nullptr;
  gvWindow* introTextWindow = nullptr;
  gvWindow* introBackgroundWindow = nullptr;
  gvWindow* quickHelpWindow = nullptr;
  gvWindow* levelIntroWindow = nullptr;
  gvWindow* goalsWindow = nullptr;
  gvWindow* exitWindow = nullptr;
  gvWindow* pausedWindow = nullptr;
  gvWindow* messageCounterWindow = nullptr;
  gvWindow* messageWindow = nullptr;
  gvWindow* playWindow = nullptr;

  HostFile localFiles[kMaxHostFiles];  // the player's files ("localhost"), localFileCount in use
  int32_t localFileCount = 0;          // none at a level start

  PrivateMessage inbox[kMaxInbox];  // received in this level (copies)
  int32_t inboxCount = 0;
  int32_t inboxCurrent = -1;  // message on display, -1 = none

  // Pending messages from pm_list.txt.
  PrivateMessage timedMessages[kMaxPendingMessages];
  int32_t timedMessageCount = 0;
  PrivateMessage uploadMessages[kMaxPendingMessages];
  int32_t uploadMessageCount = 0;
  PrivateMessage deleteMessages[kMaxPendingMessages];
  int32_t deleteMessageCount = 0;
  PrivateMessage playerFileMessages[kMaxPendingMessages];
  int32_t playerFileMessageCount = 0;

  LevelGoal goals[kMaxGoals];
  int32_t goalCount = 0;
  int32_t moneyGoal = 0;  // dollars the balance must reach

  PlayerRecord player;  // carried from level to level, saved in the profile

  RenderDevice* device = nullptr;  // not owned

 private:
  void releaseWindows();
  void createWindows();
  void loadTargetList();
  void reportLoad(int32_t permille);
  void loadPrivateMessages();
  void loadGoals();
  void loadLevelSettings();
};
