// A running level on the headless platform: a small fixture level loaded
// into a level manager, keys typed as key codes (one taken per tick), the
// clock moved by hand, the windows read back as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/ConsoleState.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "graphics/RenderDevice.h"
#include "engine/Settings.h"
#include "simulation/LevelTickState.h"
#include "simulation/TraceState.h"
#include "sound/gvSound.h"
#include "world/UGameLevelManager.h"
#include "support/Transcripts.h"
#include "support/WorldFixture.h"

class SimulationTest : public WorldTest {
 protected:
  static constexpr uint32_t kFrameMs = 10;

  void SetUp() override {
    WorldTest::SetUp();
    device = std::make_unique<RenderDevice>();
    sound = std::make_unique<gvSound>();  // never opened: every play request is logged as failed
    world = std::make_unique<UGameLevelManager>(device.get(), sound.get());
  }
  void TearDown() override {
    world.reset();
    sound.reset();
    device.reset();
    WorldTest::TearDown();
  }

  // The fixture level "lvl": hosts of every kind, no messages, no goals.
  //   bank   NORMAL     password abc, 64-bit key, $1000, trace 30, listed
  //   vault  ATM        password none, no key (hacked), $5000, trace 20, listed
  //   pub    E-COMMERCE guest (public, hacked), trace 10, listed
  //   wall   FIREWALL   none, no key (hacked), trace 10
  //   relay  PROXY      none, no key (hacked), trace 10
  //   gate   ROUTER     secret, 128-bit key, trace 2
  void writeFixtureLevel() {
    writeLevelFile("targetlist.txt", "6\n1 bank\n1 vault\n1 pub\n0 wall\n0 relay\n0 gate\n");
    writeLevelFile("bank/system.def", "NORMAL abc 64 1000 30 90 30\n");
    writeLevelFile("bank/files/ledger.txt", std::string(100, 'L'));
    writeLevelFile("bank/files/motd.txt", "welcome to bank\n");
    writeLevelFile("vault/system.def", "ATM none 0 5000 20 150 30\n");
    writeLevelFile("pub/system.def", "E-COMMERCE guest 0 0 10 200 30\n");
    writeLevelFile("wall/system.def", "FIREWALL none 0 0 10 20 80\n");
    writeLevelFile("relay/system.def", "PROXY none 0 0 10 60 80\n");
    writeLevelFile("gate/system.def", "ROUTER secret 128 0 2 100 80\n");
    writeLevelFile("pm_list.txt", "0\n0\n0\n0\n");
    writeLevelFile("goallist.txt", "0\n0\n");
  }

  void startLevel() {
    world->LoadLevel("lvl");
    world->resetConsoleState();
    // The intro is left on a whole second, so level seconds fall on frames.
    if (getTimeMs() % 1000 != 0) advanceClock(1000 - getTimeMs() % 1000);
    gLevelTick.levelStartSeconds = getTimeSeconds();
    clearLog();
  }

  gvTargetHost& host(const char* name) {
    const int32_t index = world->FindHost(name);
    EXPECT_GE(index, 0) << name;
    return world->hosts[index < 0 ? 0 : index];
  }
  int32_t hostIndex(const char* name) { return world->FindHost(name); }

  // One frame: the clock moves on by ms, then the tick runs.
  int32_t frame(uint32_t ms = kFrameMs) {
    advanceClock(ms);
    return world->tick(static_cast<double>(ms));
  }
  void frames(int count, uint32_t ms = kFrameMs) {
    for (int i = 0; i < count; ++i) frame(ms);
  }
  // Runs frames for ms milliseconds of wall clock.
  void runFor(uint32_t ms, uint32_t step = kFrameMs) {
    for (uint32_t done = 0; done < ms; done += step) frame(step);
  }

  // Types text as key codes ('\n' is Enter) and runs one frame per key.
  void type(const std::string& text) {
    for (char c : text) {
      if (c == '\n') pushKey(VK_ENTER);
      else if (c >= 'a' && c <= 'z') pushKey(c - 'a' + 'A');
      else if (c == '.') pushKey(190);
      else if (c == '-') pushKey(189);
      else pushKey(static_cast<unsigned char>(c));
      frame();
    }
  }
  void command(const std::string& line) { type(line + "\n"); }

  // The rows of a window up to the cursor row (that row included when
  // withCursorRow), joined with line ends.
  static std::string text(const gvWindow* w, bool withCursorRow = true) {
    if (w == nullptr) return "<no window>";
    std::string s;
    const int last = withCursorRow ? w->cursorRow : w->cursorRow - 1;
    for (int r = 0; r <= last && r < gvWindow::kRows; ++r) {
      if (r > 0) s += '\n';
      s += w->rowText(r);
    }
    return s;
  }
  // The console as the player reads it: every finished row, without the
  // row the command line is being typed on.
  std::string consoleText() const { return text(world->consoleWindow, false); }
  // The last finished row of a window (status lines rewrite in place).
  static std::string currentRow(const gvWindow* w) { return w == nullptr ? "" : w->rowText(w->cursorRow); }

  // Console output since a mark.
  size_t consoleMark() const { return consoleText().size(); }
  std::string consoleSince(size_t mark) const { return consoleText().substr(mark); }

  // How often a sound was requested (the player is never opened, so every
  // request that reaches it is logged as failed).
  int soundRequests(const std::string& path) const {
    const std::string line = "\ngvSound::playSoundFile() - Failed to play : " + path;
    const std::string log = logText();
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
      const size_t end = at + line.size();
      if (end == log.size() || log[end] == '\n') ++n;
    }
    return n;
  }

  // Compares the console with tests/transcripts/<name> (support/Transcripts.h).
  void expectConsole(const std::string& name) const { expectTranscript(name, consoleText()); }

  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<gvSound> sound;
  std::unique_ptr<UGameLevelManager> world;
};
