// Turns what the level's windows show, frame after frame, into a printed
// transcript: the console as the player read it, plus the scan, transfer
// and message windows and the status lines of the cracker and the trace.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class gvWindow;
class UGameLevelManager;
struct LevelSession;

// Follows one scrolling text window and prints each of its rows once, when
// the row is complete (the cursor has moved past it). A cleared window is
// noticed and followed from its first row again.
class RowFollower {
 public:
  explicit RowFollower(const char* prefix) : prefix_(prefix) {}

  // Prints the rows that were completed since the last call.
  void follow(const gvWindow* window, std::FILE* out);
  // Prints the row still being written, when it was not printed yet in
  // this form (used when the window goes away or at a quiet moment).
  void flushCurrent(std::FILE* out);
  // A row with just this text is not worth printing when it is left
  // unfinished (the console's bare prompt).
  void setIdleRow(const std::string& text) { idleRow_ = text; }
  void forget();  // the window is gone: start over with the next one

  // Everything printed so far, for waitfor (kept short: recent text only).
  const std::string& recent() const { return recent_; }
  const std::string& current() const { return current_; }
  void clearRecent() { recent_.clear(); }

 private:
  void emit(const std::string& text, std::FILE* out);

  const char* prefix_;
  const gvWindow* window_ = nullptr;
  int emitted_ = 0;           // rows below this were printed
  std::string lastEmitted_;   // the text of row emitted_ - 1
  std::string current_;       // the row under the cursor, as last seen
  std::string currentShown_;  // the form of that row already printed
  std::string recent_;
  std::string idleRow_;
};

// Prints a small window as a block whenever its whole text changes.
class BlockWatcher {
 public:
  explicit BlockWatcher(const char* prefix) : prefix_(prefix) {}
  // Returns true when the block changed and was printed.
  bool watch(const gvWindow* window, std::FILE* out);
  void forget() { last_.clear(); }
  const std::string& text() const { return last_; }

 private:
  const char* prefix_;
  std::string last_;
};

// All of a running level's windows.
class LevelTranscript {
 public:
  // Once a frame while a level runs (or has just ended).
  void follow(const LevelSession& session, UGameLevelManager& level, std::FILE* out);
  // At every script step: the status lines that changed, and the row the
  // transfer window is still writing.
  void statusLines(UGameLevelManager& level, std::FILE* out);
  // When the level ends: everything still unprinted.
  void flushAll(const LevelSession& session, UGameLevelManager& level, std::FILE* out);
  void resetConsoleState();  // a new level: forget the previous one's windows

  // Text seen since clearRecent, for waitfor.
  bool recentlyShown(const UGameLevelManager& level, const std::string& text) const;
  void clearRecent();
  // The word that follows the last showing of text, searched in the
  // cracker line, the scan window, the console, the transfer window and the
  // messages, in this order. "" when text was not shown.
  std::string wordAfter(const UGameLevelManager& level, const std::string& text) const;

 private:
  RowFollower console_{""};
  RowFollower transfer_{"  [transfer] "};
  BlockWatcher scan_{"  [scan] "};
  BlockWatcher goals_{"  [goals] "};
  std::string crackerShown_, traceShown_;
  int inboxSeen_ = 0;
  std::vector<const void*> soundsHeard_;  // sound messages already reported
  int playOpen_ = 0;
  std::string scanRecent_, messageRecent_;
};

// The text rows of a window from its first row to the cursor, joined with
// line breaks.
std::string windowText(const gvWindow* window);
