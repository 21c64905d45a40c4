// One frame of a running level: the minute charge, the overlay keys, pause,
// music and sound switches, console scrolling and the info window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/AssetNames.h"
#include "engine/entryWindows.h"
#include "platform/headless/headless.h"
#include "support/LevelSessionTest.h"

namespace {

class TickTest : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    writeHostsLevel();
    startWrittenLevel();
  }
  // The open overlay as a word.
  std::string overlay() const {
    const LevelTickState& t = session.level.tick;
    std::string s = t.helpOpen ? "help" : t.briefingOpen ? "briefing" : t.goalsOpen ? "goals"
                  : t.exitPromptOpen ? "exit" : t.paused ? "paused" : "console";
    if ((s == "console") != (t.consoleFocus == 1)) s += "(focus wrong)";
    return s;
  }
  int32_t press(int key) {
    pushKey(key);
    return tickAfter();
  }
  void setPlaylist() {
    gPlaylist.count = 2;
    std::snprintf(gPlaylist.paths[0], sizeof gPlaylist.paths[0], "kvn-music/one.wav");
    std::snprintf(gPlaylist.paths[1], sizeof gPlaylist.paths[1], "kvn-music/two.wav");
    gPlaylist.trackIndex = 0;
  }
};

TEST_F(TickTest, TenDollarsAreChargedAtEveryMinuteOfLevelTime) {
  level->player.balance = 5;
  runFor(59900, 100);
  EXPECT_EQ(level->player.balance, 5);  // a level left after 59 seconds costs nothing
  runFor(200, 100);
  EXPECT_EQ(level->player.balance, -5);
  runFor(59000, 500);
  EXPECT_EQ(level->player.balance, -5);
  runFor(2000, 500);
  EXPECT_EQ(level->player.balance, -15);  // once per minute, however many frames fall in it

  startWrittenLevel();  // the next level charges its own first minute again
  const int32_t balance = level->player.balance;
  runFor(60100, 100);
  EXPECT_EQ(level->player.balance, balance - 10);
}

TEST_F(TickTest, APauseChargesEveryMinuteOfLevelTimeOnce) {
  // Pauses that end on, or run across, whole minutes of the level clock
  // (which goes on counting while paused).
  struct Case { uint32_t pauseAtMs, pauseMs; } cases[] = {
      {50000, 70000},  // shows 2:00 when it ends
      {60100, 60000},  // just after the first charge, ends at 2:00
      {30000, 30000},  // ends at 1:00
      {10000, 5000},   // within a minute
  };
  for (const Case& c : cases) {
    startWrittenLevel();
    level->player.balance = 1000;
    runFor(c.pauseAtMs, 100);
    press(VK_PAUSE_KEY);
    runFor(c.pauseMs, 100);
    press(VK_PAUSE_KEY);
    ASSERT_EQ(overlay(), "console");
    while (session.level.tick.levelSeconds < 150) tickAfter(100);
    EXPECT_EQ(level->player.balance, 980) << "pause at " << c.pauseAtMs << " ms for " << c.pauseMs << " ms";
  }
}

TEST_F(TickTest, OverlayKeysMoveBetweenTheStates) {
  struct Step {
    int key;
    const char* state;
  } steps[] = {
      {VK_F1, "help"},    {VK_F2, "help"},       {VK_ESCAPE, "help"},    {VK_F3, "help"},
      {VK_F1, "console"}, {VK_F2, "briefing"},   {VK_F1, "briefing"},    {VK_F2, "console"},
      {VK_F3, "goals"},   {VK_PAUSE_KEY, "goals"}, {VK_F3, "console"},   {VK_ESCAPE, "exit"},
      {'A', "exit"},      {VK_F1, "exit"},       {VK_ESCAPE, "console"}, {VK_PAUSE_KEY, "paused"},
      {VK_F1, "paused"},  {VK_ESCAPE, "paused"}, {VK_PAUSE_KEY, "console"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(press(s.key), 0);
    EXPECT_EQ(overlay(), s.state) << "after key " << s.key;
  }
  EXPECT_EQ(level->commandLine.lineLength, 0);  // nothing reached the command line
  EXPECT_EQ(press(VK_ESCAPE), 0);
  EXPECT_EQ(press(VK_ENTER), 1);  // the player leaves the level
  EXPECT_EQ(overlay(), "console");
}

TEST_F(TickTest, ThePlayWindowTakesEveryKeyAndEscClosesIt) {
  session.level.console.playWindowOpen = 1;
  for (int key : {int{VK_F1}, int{VK_PAGEUP}, int{'A'}, int{VK_F5}}) press(key);
  EXPECT_EQ(overlay(), "console");
  EXPECT_EQ(level->consoleWindow->scroll, 0);
  EXPECT_EQ(gSettings.musicOn, 0);
  EXPECT_EQ(level->commandLine.lineLength, 0);
  press(VK_ESCAPE);
  EXPECT_EQ(session.level.console.playWindowOpen, 0);
  EXPECT_EQ(overlay(), "console");  // the same Esc does not open the exit prompt
}

TEST_F(TickTest, PageKeysScrollTheConsoleInEveryStateButThePlayWindow) {
  for (int i = 0; i < 100; ++i) level->consoleWindow->print("\nline %d", i);
  press(VK_PAGEUP);
  EXPECT_EQ(level->consoleWindow->scroll, 10);
  press(VK_F1);
  press(VK_PAGEUP);
  EXPECT_EQ(level->consoleWindow->scroll, 20);
  press(VK_F1);
  press(VK_PAUSE_KEY);
  press(VK_PAGEUP);
  EXPECT_EQ(level->consoleWindow->scroll, 30);
  press(VK_PAGEDOWN);
  EXPECT_EQ(level->consoleWindow->scroll, 20);
  press(VK_PAUSE_KEY);
  session.level.console.playWindowOpen = 1;
  press(VK_PAGEDOWN);
  EXPECT_EQ(level->consoleWindow->scroll, 20);
}

TEST_F(TickTest, TypingClicksOnlyWithSoundEffectsOn) {
  gSettings.sfxOn = 1;
  typeTicked("ab");
  EXPECT_EQ(soundRequests(kSoundClick), 2);
  EXPECT_STREQ(level->commandLine.line, "ab");
  press(VK_F6);  // off; the switch key itself makes no click
  typeTicked("c");
  EXPECT_EQ(soundRequests(kSoundClick), 2);
  EXPECT_EQ(gSettings.sfxOn, 0);
  press(VK_F6);
  EXPECT_EQ(gSettings.sfxOn, 1);
  press(VK_PAUSE_KEY);
  typeTicked("d");  // while paused: no click and nothing typed
  EXPECT_EQ(soundRequests(kSoundClick), 2);
  press(VK_PAUSE_KEY);
  EXPECT_STREQ(level->commandLine.line, "abc");
}

TEST_F(TickTest, MusicKeysStepThroughThePlaylist) {
  setPlaylist();
  press(VK_F4);  // music off: nothing plays, nothing clicks
  EXPECT_EQ(gPlaylist.trackIndex, 0);
  EXPECT_EQ(soundRequests("kvn-music/two.wav"), 0);
  press(VK_F5);  // on: the next track starts
  EXPECT_EQ(gSettings.musicOn, 1);
  EXPECT_EQ(gPlaylist.trackIndex, 1);
  EXPECT_EQ(soundRequests("kvn-music/two.wav"), 1);
  press(VK_F4);
  EXPECT_EQ(gPlaylist.trackIndex, 0);
  EXPECT_EQ(soundRequests("kvn-music/one.wav"), 1);
  press(VK_F1);
  press(VK_F4);  // F4 needs the console
  EXPECT_EQ(gPlaylist.trackIndex, 0);
  press(VK_F5);  // F5 works over an overlay: off
  EXPECT_EQ(gSettings.musicOn, 0);
  EXPECT_EQ(overlay(), "help");
}

// A browser tab is closed without EXIT: the switches are written as they
// change, not only at shutdown.
TEST_F(TickTest, TheSoundSwitchesAreSavedAsTheyChange) {
  setPlaylist();
  EXPECT_FALSE(exists("KorvaneSound.ini"));
  const struct { int key; const char* file; } steps[] = {
      {VK_F5, "1\n0\n"}, {VK_F6, "1\n1\n"}, {VK_F5, "0\n1\n"}, {VK_F6, "0\n0\n"}};
  for (const auto& step : steps) {
    press(step.key);
    EXPECT_EQ(readFile("KorvaneSound.ini").substr(0, 4), step.file);
  }
  EXPECT_FALSE(exists("KorvaneSound.ini.tmp"));
}

// A hidden window (a browser tab behind another) pauses the level as the
// Pause key would; keys typed meanwhile wait, and where Pause does nothing
// (an overlay open) the level goes on.
TEST_F(TickTest, AHiddenWindowPausesTheLevelWherePauseWould) {
  headless::postMessage(platform::MSG_HIDDEN);
  headless::keyDown('A');
  pumpMessages();
  tickAfter();
  EXPECT_EQ(overlay(), "paused");
  EXPECT_EQ(popKey(), 'A');  // still queued
  press(VK_PAUSE_KEY);
  EXPECT_EQ(overlay(), "console");

  press(VK_F1);
  windowProcedure(platform::MSG_HIDDEN, 0, 0);
  tickAfter();
  EXPECT_EQ(overlay(), "help");
  press(VK_F1);
  tickAfter();
  EXPECT_EQ(overlay(), "console");  // the request was not kept for later
}

TEST_F(TickTest, PauseTakesNoGameTime) {
  level->player.passwordCrackerVersion = 4;
  commandTicked("crack bank");
  runFor(2000);
  const int32_t remaining = session.level.traceTimer.remainingMs;
  const int32_t gameMs = getTimeMs();
  gSettings.musicOn = 1;
  press(VK_PAUSE_KEY);
  EXPECT_EQ(soundRequests(kMusicPaused), 1);
  runFor(30000, 100);
  EXPECT_EQ(session.level.traceTimer.remainingMs, remaining);  // nothing runs while paused
  EXPECT_EQ(session.level.crackJob.revealed, 0);
  press(VK_PAUSE_KEY);
  EXPECT_EQ(getTimeMs() - gameMs, 10);  // only the frame in which Pause was pressed
  runFor(1000);
  EXPECT_EQ(session.level.traceTimer.remainingMs, remaining - 1010);
}

TEST_F(TickTest, InfoWindowShowsThePlayerAndTheLevelClock) {
  level->player.modemVersion = 3;
  level->player.firewallVersion = 2;
  level->player.hIQ = 450;
  level->player.targetsHacked = 2;
  level->player.balance = 1234;
  level->player.keyCrackerVersion = 5;
  runFor(67000, 1000);
  EXPECT_EQ(windowText(level->infoWindow),
            "vortel@localhost\n"
            "\n"
            "-[networking]\n"
            " connected @1.5 mbps - 1:07\n"
            " Firewall - nix.2.0.stable\n"
            "\n"
            "-[statistics]\n"
            " hIQ             : 450 pts\n"
            " Targets hacked  : 2\n"
            " Account balance : 1224 $\n"
            "\n"
            "-[software]\n"
            " PasswordCracker : v1.0\n"
            " KeyCracker      : v5.0");
  runFor(533000, 1000);
  EXPECT_NE(windowText(level->infoWindow).find(" connected @1.5 mbps - 10:00\n"), std::string::npos);
  EXPECT_EQ(session.level.tick.levelSeconds, 600);
  EXPECT_EQ(session.level.tick.lastGameSecond, getTimeSeconds());
}

TEST_F(TickTest, ALevelThatEndedWhilePausedStartsTheNextOneInTheConsole) {
  press(VK_PAUSE_KEY);
  EXPECT_EQ(overlay(), "paused");
  startWrittenLevel();
  EXPECT_EQ(overlay(), "console");
  press(VK_F1);
  EXPECT_EQ(overlay(), "help");
}

TEST_F(TickTest, PauseMusicOnlyWithMusicOn) {
  press(VK_PAUSE_KEY);
  press(VK_PAUSE_KEY);
  EXPECT_EQ(soundRequests(kMusicPaused), 0);
  EXPECT_EQ(overlay(), "console");
}

}  // namespace
