// The trace countdown's display, beeps and expiry, the global trace growth,
// and editing the bounce link on the map with the hover scan.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/AssetNames.h"
#include "engine/LogFile.h"
#include "support/LevelSessionTest.h"

namespace {

class TraceTest : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    writeHostsLevel();
    startWrittenLevel();
  }
  // Runs a countdown of the given length to its end in 100 ms frames and
  // returns the seconds left (m * 60 + s) of every frame that asked for the
  // warning beep.
  std::set<int> beepSeconds(int seconds) {
    gSettings.sfxOn = 1;
    session.level.traceTimer.start(seconds);
    std::set<int> at;
    int requests = soundRequests(kSoundTrace);
    while (session.level.traceTimer.active) {
      tickAfter(100);
      const int now = soundRequests(kSoundTrace);
      if (now != requests && session.level.traceTimer.active) {
        at.insert(session.level.traceTimer.minutes() * 60 + session.level.traceTimer.seconds());
      }
      requests = now;
    }
    return at;
  }
  // Frames of 100 ms as the level screen runs them: the tick, then the
  // level frame with its global trace growth.
  void drawnFor(uint32_t ms) {
    for (uint32_t done = 0; done < ms; done += 100) {
      tickAfter(100);
      level->levelFrame(session);
    }
  }
  std::vector<int> linkNames() const {
    return std::vector<int>(session.kept.bounceLink, session.kept.bounceLink + session.kept.bounceCount);
  }
};

TEST_F(TraceTest, CountdownDisplayShowsMinutesSecondsAndCentiseconds) {
  session.level.traceTimer.start(66);
  tickAfter(910);
  EXPECT_EQ(windowText(level->traceWindow), "trace progress : 01:05:09");
  session.level.traceTimer.start(50);
  tickAfter(1000);
  EXPECT_EQ(windowText(level->traceWindow), "trace progress : 00:49:00");
  session.level.traceTimer.start(700);
  tickAfter(1);
  EXPECT_EQ(windowText(level->traceWindow), "trace progress : 11:39:99");
}

TEST_F(TraceTest, WarningBeepsOfAFiftyAndANinetySecondCountdown) {
  const std::set<int> last = {40, 30, 20, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  EXPECT_EQ(beepSeconds(50), last);
  std::set<int> ninety = last;
  ninety.insert({60, 50});
  EXPECT_EQ(beepSeconds(90), ninety);
}

TEST_F(TraceTest, TheLastTenSecondsAreFollowedWithSoundEffectsOff) {
  session.level.traceTimer.start(12);
  runFor(4000, 100);
  EXPECT_EQ(session.kept.lastTraceBeepSecond, 8);
  EXPECT_EQ(soundRequests(kSoundTrace), 0);
}

TEST_F(TraceTest, AnExpiredCountdownTracesThePlayer) {
  session.level.traceTimer.start(1);
  tickAfter(990);
  EXPECT_EQ(windowText(level->traceWindow), "trace progress : 00:00:01");
  tickAfter(10);
  EXPECT_EQ(session.level.traceTimer.active, 1);  // exactly 0 expires one step later
  EXPECT_EQ(session.level.traced, 0);
  tickAfter(10);
  EXPECT_EQ(session.level.traceTimer.expired, 1);
  EXPECT_EQ(session.level.traced, 1);
  EXPECT_EQ(windowText(level->traceWindow), "trace progress : 00:00:00");  // keeps its last text
  EXPECT_TRUE(contains(logText(), "\nUGameLevelManager :: player got traced!"));
}

TEST_F(TraceTest, GlobalTraceGrowsOneUnitASecondPerLoggingHost) {
  host("bank").traceLog = 1;
  host("wall").traceLog = 1;
  for (int i = 0; i < 1000; ++i) level->growGlobalTrace(session, 1000.0);
  EXPECT_FLOAT_EQ(session.level.trace.globalTrace, 2000.0f);

  session.level.trace.globalTrace = 100.0f;
  level->growGlobalTrace(session, 0.0);
  EXPECT_FLOAT_EQ(session.level.trace.globalTrace, 100.0f);
}

TEST_F(TraceTest, GlobalTraceStandsStillWhileTheGameIsPaused) {
  host("bank").traceLog = 1;
  host("wall").traceLog = 1;
  drawnFor(100);  // the level's first frame reads the growth clock
  const float start = session.level.trace.globalTrace;
  drawnFor(10000);
  EXPECT_NEAR(session.level.trace.globalTrace - start, 20.0f, 0.01f);

  pushKey(VK_PAUSE_KEY);
  drawnFor(100);  // paused in this frame's tick
  ASSERT_EQ(session.level.tick.paused, 1);
  drawnFor(30000);
  EXPECT_NEAR(session.level.trace.globalTrace - start, 20.0f, 0.01f);
  pushKey(VK_PAUSE_KEY);
  drawnFor(100);  // resumed: the 100 ms played before the pause key count now
  ASSERT_EQ(session.level.tick.paused, 0);
  EXPECT_NEAR(session.level.trace.globalTrace - start, 20.2f, 0.01f);
  drawnFor(10000);
  EXPECT_NEAR(session.level.trace.globalTrace - start, 40.2f, 0.01f);
}

TEST_F(TraceTest, EveryLevelStartsWithNoHostScanned) {
  level->mapInteraction(session, 100, 80, 0, 0);
  ASSERT_EQ(session.level.trace.lastScannedHost, hostIndex("bank"));
  level->clearLevel(session);
  startWrittenLevel();  // the next level: bank has the same index there
  level->scanWindow->clear();
  level->mapInteraction(session, 100, 80, 0, 0);
  EXPECT_NE(windowText(level->scanWindow), "");
  EXPECT_EQ(session.level.trace.lastScannedHost, hostIndex("bank"));
}

TEST_F(TraceTest, PointingScansAndClicksEditTheBounceLink) {
  // Markers: bank (100,80), vault (160,80), pub (210,80), wall (30,130)
  // unlisted but hacked, gate (110,130) unlisted and not hacked.
  const int bank = hostIndex("bank"), vault = hostIndex("vault"), wall = hostIndex("wall");
  gSettings.sfxOn = 1;
  level->mapInteraction(session, 104, 76, 0, 0);  // within 4 pixels
  EXPECT_EQ(session.level.trace.lastScannedHost, bank);
  EXPECT_NE(windowText(level->scanWindow), "");
  level->mapInteraction(session, 105, 80, 1, 1);  // 5 pixels off: nothing
  EXPECT_EQ(session.kept.bounceCount, 0);
  level->mapInteraction(session, 110, 130, 1, 0);  // gate: not known, not pointable
  EXPECT_EQ(session.kept.bounceCount, 0);

  level->scanWindow->clear();
  level->mapInteraction(session, 100, 80, 1, 0);
  level->mapInteraction(session, 100, 80, 1, 0);  // once in the link, one sound
  EXPECT_EQ(linkNames(), (std::vector<int>{bank}));
  EXPECT_EQ(soundRequests(kSoundBounce), 1);
  EXPECT_EQ(windowText(level->scanWindow), "");  // the same host is not scanned again
  level->mapInteraction(session, 160, 80, 1, 0);
  level->mapInteraction(session, 30, 130, 1, 0);
  EXPECT_EQ(linkNames(), (std::vector<int>{bank, vault, wall}));
  EXPECT_EQ(session.level.trace.lastScannedHost, wall);

  level->mapInteraction(session, 210, 80, 0, 1);  // pub is not in the link
  EXPECT_EQ(linkNames(), (std::vector<int>{bank, vault, wall}));
  level->mapInteraction(session, 160, 80, 0, 1);
  EXPECT_EQ(linkNames(), (std::vector<int>{bank, wall}));
  level->mapInteraction(session, 160, 80, 1, 1);  // added at the end, then taken out again
  EXPECT_EQ(linkNames(), (std::vector<int>{bank, wall}));
}

TEST_F(TraceTest, WhileConnectedTheMapOnlyScans) {
  commandTicked("connect vault");
  ASSERT_EQ(session.level.console.connected, 1);
  level->mapInteraction(session, 100, 80, 1, 0);
  EXPECT_EQ(session.kept.bounceCount, 0);
  EXPECT_EQ(session.level.trace.lastScannedHost, hostIndex("bank"));
  EXPECT_EQ(session.level.console.currentCommand, 0);  // the scan took the command slot
  session.kept.bounceLink[0] = hostIndex("bank");
  session.kept.bounceCount = 1;
  level->mapInteraction(session, 100, 80, 0, 1);
  EXPECT_EQ(session.kept.bounceCount, 1);
}

TEST_F(TraceTest, OverlappingMarkersPointAtTheLastHostInTableOrder) {
  host("vault").mapX = host("bank").mapX;
  host("vault").mapY = host("bank").mapY;
  level->mapInteraction(session, 100, 80, 1, 0);
  EXPECT_EQ(session.level.trace.lastScannedHost, hostIndex("vault"));
  EXPECT_EQ(linkNames(), (std::vector<int>{hostIndex("vault")}));
}

}  // namespace
