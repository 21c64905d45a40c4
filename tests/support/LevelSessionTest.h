// A running level on the headless platform, played as a script: keys typed
// as key codes, the clock moved by hand, the windows read back as text.
//
// The level is either written by the test (writeHostsLevel, or its own
// writeLevelFile calls, then startWrittenLevel) or copied from
// tests/fixtures/gameplay (startFixtureLevel).
//
// Two ways of stepping, because the game has two: the level tick alone
// (tickAfter: the clock moves first, as between two real frames) and the
// whole level screen frame, tick then drawing of the windows and the global
// trace growth (screenFrame, with the clock standing still, and
// screenFrameAfter, which moves it first). Typing follows the same split:
// typeTicked takes one key per tick, typeLine queues a whole line and runs
// screen frames until it has run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "sound/gvSound.h"
#include "support/Transcripts.h"
#include "support/WorldFixture.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

class LevelSessionTest : public WorldTest {
 protected:
  static constexpr uint32_t kTickMs = 10;
  static constexpr double kScreenFrameMs = 16.0;

  void SetUp() override;
  void TearDown() override;

  // --- Levels -------------------------------------------------------------

  // The written level "lvl": hosts of every kind, no messages, no goals.
  //   bank   NORMAL     password abc, 64-bit key, $1000, trace 30, listed
  //   vault  ATM        password none, no key (hacked), $5000, trace 20, listed
  //   pub    E-COMMERCE guest (public, hacked), trace 10, listed
  //   wall   FIREWALL   none, no key (hacked), trace 10
  //   relay  PROXY      none, no key (hacked), trace 10
  //   gate   ROUTER     secret, 128-bit key, trace 2
  void writeHostsLevel();
  // Loads "lvl" as the shell starts a level; the clock is first moved on to
  // a whole second, so that level seconds fall on ticks, and the log is
  // emptied.
  void startWrittenLevel();

  // Copies tests/fixtures/gameplay/<fixture> into kvn-mission/<fixture>
  // together with the help files the console commands print.
  void installFixtureLevel(const std::string& fixture);
  // Installs and loads a fixture level, resetting the console as the shell
  // does when a level starts.
  void startFixtureLevel(const std::string& fixture);
  // Loads a level already installed (and perhaps edited by the test); a
  // level loaded before is cleared first.
  void loadInstalledLevel(const std::string& fixture);

  gvTargetHost& host(const char* name);
  int32_t hostIndex(const char* name) { return level->FindHost(name); }

  // --- Stepping -----------------------------------------------------------

  // The clock moves on by ms, then the level tick alone runs (no drawing).
  int32_t tickAfter(uint32_t ms = kTickMs);
  void tickTimes(int count, uint32_t ms = kTickMs);
  // Ticks for ms milliseconds of clock, step by step.
  void runFor(uint32_t ms, uint32_t step = kTickMs);

  // One frame as the level screen runs it: the tick, then the level frame.
  // The clock does not move.
  void screenFrame(double frameMs = kScreenFrameMs);
  // The clock moves on by ms, then one screen frame.
  void screenFrameAfter(uint32_t ms);

  // --- Typing -------------------------------------------------------------

  // Types text as key codes ('\n' is Enter), one key then one tickAfter().
  void typeTicked(const std::string& text);
  // A line and Enter, typed as typeTicked does.
  void commandTicked(const std::string& line) { typeTicked(line + "\n"); }

  // Queues a line and Enter at once, then runs one screen frame per key
  // (the clock standing still) until the Enter frame has dispatched it.
  void typeLine(const std::string& line);
  void typeLines(std::initializer_list<const char*> lines);
  // Types each line (as typeLine) on an emptied console and returns what
  // each showed, one after the other.
  std::string consoleSession(std::initializer_list<const char*> lines);
  // Esc and one screen frame: closes the play window.
  void pressEscape();

  // --- Reading the windows ------------------------------------------------

  // The rows of a window up to the cursor row (that row included when
  // withCursorRow), joined with line breaks; "<no window>" for none.
  static std::string windowText(const gvWindow* w, bool withCursorRow = true);
  // The same rows, each ended by a line break.
  static std::string windowLines(const gvWindow& w, bool withCursorRow = true);
  // The console as the player reads it: every finished row, without the
  // row the command line is being typed on (joined, or each row ended).
  std::string consoleText() const { return windowText(level->consoleWindow, false); }
  std::string consoleLines() const { return windowLines(*level->consoleWindow, false); }
  // The last row of a window (status lines rewrite in place).
  static std::string currentRow(const gvWindow* w) { return w == nullptr ? "" : w->rowText(w->cursorRow); }
  // Console output since a mark.
  size_t consoleMark() const { return consoleText().size(); }
  std::string consoleSince(size_t mark) const { return consoleText().substr(mark); }
  // Empties the console so that a transcript starts from the next command.
  void clearConsole() { level->consoleWindow->clear(); }

  // How often a sound was requested (the player is never opened, so every
  // request that reaches it is logged as failed).
  int soundRequests(const std::string& path) const;

  // Compares text with tests/transcripts/<name>.txt (support/Transcripts.h).
  void expectTranscript(const std::string& name, const std::string& text) const;
  // The same for consoleText().
  void expectConsole(const std::string& name) const { expectTranscript(name, consoleText()); }

  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<gvSound> sound;  // never opened: every play request is logged as failed
  std::unique_ptr<UGameLevelManager> level;

 private:
  bool loaded_ = false;
};
