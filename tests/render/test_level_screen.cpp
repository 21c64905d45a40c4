#include <gtest/gtest.h>

#include <cstring>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "sound/gvSound.h"
#include "support/GameFolderTest.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kBarLight = 0x7F9CBA;
constexpr uint32_t kBarDark = 0x7896B4;

}  // namespace

class LevelScreen : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    device.initDevice(800, 600);
    session.kept.frameMs = 16.0;
    // The pointer rests where nothing under test is drawn.
    gInput.mouse.x = 420;
    gInput.mouse.y = 500;
  }

  // A host of the level: listed or not, hacked or not, at a map position.
  void hosts(int count) {
    manager.hosts = new gvTargetHost[count];
    manager.hostCount = count;
  }
  gvTargetHost& host(int i, int x, int y, int listed, int hacked, int traceTime = 10) {
    gvTargetHost& h = manager.hosts[i];
    std::snprintf(h.name, sizeof h.name, "host%d", i);
    h.mapX = x;
    h.mapY = y;
    h.listed = listed;
    h.passwordCracked = hacked;
    h.keyDecrypted = hacked;
    h.traceTime = traceTime;
    return h;
  }
  uint32_t at(int x, int y) const { return device.pixel(x, y); }

  // One host at (x, y), home at (homeX, homeY), connected to the host with a
  // 10-second trace just started.
  void connectedWithTrace(int x, int y, int homeX, int homeY) {
    hosts(1);
    host(0, x, y, 1, 1);
    manager.player.localhostMapX = homeX;
    manager.player.localhostMapY = homeY;
    session.level.console.connected = 1;
    session.level.console.selectedHost = 0;
    session.level.traceTimer.start(10);
  }

  RenderDevice device;
  UGameLevelManager manager{&device, nullptr};
  LevelSession session;
};

TEST_F(LevelScreen, MapShowsThePlayerAndTheKnownHostsOnly) {
  hosts(3);
  host(0, 100, 100, 1, 0);
  host(1, 150, 100, 0, 0);
  host(2, 200, 120, 1, 1);
  manager.player.localhostMapX = 37;
  manager.player.localhostMapY = 100;
  manager.levelFrame(session);

  EXPECT_EQ(at(32, 100), kGreen);  // the player's crosshair
  EXPECT_EQ(at(37, 95), kGreen);
  EXPECT_EQ(at(98, 98), kRed);     // listed host: a 5 x 5 box
  EXPECT_EQ(at(102, 102), kRed);
  EXPECT_EQ(at(100, 100), 0u);     // ... an outline, no crosshair
  EXPECT_EQ(at(95, 100), 0u);
  for (int x = 146; x <= 154; ++x) EXPECT_EQ(at(x, 98), 0u) << x;  // unlisted: nothing
  EXPECT_EQ(at(198, 118), kRed);   // hacked: box and red crosshair
  EXPECT_EQ(at(195, 120), kRed);
  EXPECT_EQ(at(70, 100), 0u);      // no lines while not connected
  EXPECT_EQ(device.pixel(0, 0), 0u);
  EXPECT_EQ(headless::presentCount(), 1);  // the frame was ended
}

TEST_F(LevelScreen, GlobalTraceBarShrinksWithTheTrace) {
  struct Case {
    float trace;
    int lastColumn;  // -1: no bar
  } cases[] = {{0.0f, 793}, {1000.0f, 743}, {1999.0f, 694}, {2000.0f, -1}};
  for (const Case& c : cases) {
    RenderDevice fresh;
    fresh.initDevice(800, 600);
    manager.device = &fresh;
    session.level.trace.globalTrace = c.trace;
    manager.levelFrame(session);
    if (c.lastColumn < 0) {
      EXPECT_EQ(fresh.pixel(694, 590), 0u);
    } else {
      EXPECT_EQ(fresh.pixel(694, 590), kRed) << c.trace;
      EXPECT_EQ(fresh.pixel(c.lastColumn, 590), kRed) << c.trace;
      EXPECT_EQ(fresh.pixel(c.lastColumn + 1, 590), 0u) << c.trace;
    }
  }
  manager.device = &device;
}

TEST_F(LevelScreen, ConnectionWithTheTraceHalfWay) {
  connectedWithTrace(200, 160, 100, 100);
  session.level.traceTimer.remainingMs = 5000;  // 50 % done: the head at (150, 130)
  manager.levelFrame(session);

  EXPECT_EQ(at(110, 106), kRed);    // player to host
  EXPECT_EQ(at(175, 145), kGreen);  // the way the trace has come
  EXPECT_EQ(at(152, 130), kGreen);  // the head's box
  EXPECT_EQ(at(148, 128), kGreen);
  // The head mirrored through the player: a rectangle from (50, 70) to the head.
  EXPECT_EQ(at(50, 100), kYellow);
  EXPECT_EQ(at(100, 70), kYellow);
  EXPECT_EQ(at(49, 100), 0u);
  EXPECT_EQ(at(100, 69), 0u);
}

TEST_F(LevelScreen, TraceRectangleStopsAtTheMapCorner) {
  connectedWithTrace(270, 180, 30, 60);  // 0 % done: the head is at the host
  manager.levelFrame(session);
  // ax = 60 - 270 < 11 and ay = 120 - 180 < 46: the rectangle starts at (11, 46).
  EXPECT_EQ(at(11, 100), kYellow);
  EXPECT_EQ(at(100, 46), kYellow);
  EXPECT_EQ(at(10, 100), 0u);
}

// Home at the map's bottom right (as in the causeway and press room
// levels), a host far up and left: the mirrored corner would lie over the
// transfer and scan panels, and stops at the map's last column and row.
TEST_F(LevelScreen, TraceRectangleStaysOnTheMapAtItsFarEdges) {
  connectedWithTrace(40, 70, 251, 162);  // the head at the host: ax = 462, ay = 254
  manager.levelFrame(session);
  EXPECT_EQ(at(279, 120), kYellow);
  EXPECT_EQ(at(150, 184), kYellow);
  for (int x = 280; x < 480; ++x) EXPECT_NE(at(x, 120), kYellow) << x;
  for (int y = 185; y < 260; ++y) EXPECT_NE(at(150, y), kYellow) << y;
}

TEST_F(LevelScreen, BounceLinkIsGreenAndRedWhileConnected) {
  hosts(3);
  host(0, 60, 150, 1, 1, 20);
  host(1, 120, 150, 1, 1, 30);
  host(2, 200, 150, 1, 1, 5);
  manager.player.localhostMapX = 20;
  manager.player.localhostMapY = 150;
  manager.infoWindow = new gvWindow(&device);
  manager.infoWindow->create(590, 325, 210, 275, nullptr);
  session.kept.bounceCount = 2;
  session.kept.bounceLink[0] = 0;
  session.kept.bounceLink[1] = 1;
  manager.levelFrame(session);
  EXPECT_EQ(at(40, 150), kGreen);
  EXPECT_EQ(at(90, 150), kGreen);
  EXPECT_EQ(at(160, 150), 0u);
  EXPECT_EQ(session.level.screen.bounceTraceTime, 50);
  EXPECT_STREQ(manager.infoWindow->rowText(2), "-[bouncer link info]");
  EXPECT_STREQ(manager.infoWindow->rowText(3), " Hosts in link     : 2");
  EXPECT_STREQ(manager.infoWindow->rowText(4), " Trace time        : 50 s");

  // Connected to host 2 through the link: the whole route is red.
  session.level.console.connected = 1;
  session.level.console.selectedHost = 2;
  session.level.traceTimer.start(100);
  manager.infoWindow->clear();
  manager.levelFrame(session);
  EXPECT_EQ(at(40, 150), kRed);
  EXPECT_EQ(at(90, 150), kRed);
  EXPECT_EQ(at(160, 150), kRed);
}

TEST_F(LevelScreen, ProgressBarAtThirtySevenPercent) {
  session.level.transferJob.size = 100;
  session.level.transferJob.remaining = 63.0;
  manager.levelFrame(session);
  EXPECT_EQ(at(400, 150), kBlue);  // the outline
  EXPECT_EQ(at(299, 160), kBlue);
  EXPECT_EQ(at(501, 160), kBlue);
  EXPECT_EQ(at(300, 152), kBarLight);
  EXPECT_EQ(at(373, 152), kBarLight);  // 74 columns: 300 to 373
  EXPECT_EQ(at(374, 160), 0u);
  for (int x = 309; x <= 369; x += 10) {
    EXPECT_EQ(at(x, 160), kBarDark) << x;  // every tenth column is short and darker
    EXPECT_EQ(at(x, 152), 0u) << x;
  }

  // A finished job (nothing remaining) draws no bar.
  RenderDevice fresh;
  fresh.initDevice(800, 600);
  manager.device = &fresh;
  session.level.transferJob.remaining = kNoJob;
  session.level.downloadJob.size = 40;
  session.level.downloadJob.remaining = 0.0;
  manager.levelFrame(session);
  EXPECT_EQ(fresh.pixel(400, 150), 0u);
  manager.device = &device;
}

TEST_F(LevelScreen, MusicLabelAndTheNextTrack) {
  // The label as drawText draws it, compared over its row.
  auto labelMatches = [&](const char* text) {
    RenderDevice reference;
    reference.initDevice(800, 600);
    reference.drawText(480, 5, text);
    for (int y = 0; y < 20; ++y) {
      for (int x = 470; x < 690; ++x) {
        if (device.pixel(x, y) != reference.pixel(x, y)) return false;
      }
    }
    return true;
  };
  gSettings.musicOn = 0;
  manager.levelFrame(session);
  EXPECT_TRUE(labelMatches("[music / OFF]"));

  // With music on and the channel silent, the next track starts (the files
  // are missing here, so the attempts show in the log), but not while paused.
  writeFile(kMusicPlaylist, "2\nkvn-music/first.wav\nkvn-music/second.wav\n");
  loadPlaylist();
  gvSound sound;
  sound.initSound();
  manager.sound = &sound;
  gSettings.musicOn = 1;
  session.level.tick.paused = 1;
  manager.levelFrame(session);
  EXPECT_FALSE(contains(logText(), "Failed to play : kvn-music/second.wav"));
  session.level.tick.paused = 0;
  manager.levelFrame(session);
  EXPECT_TRUE(contains(logText(), "\ngvSound::playSoundFile() - Failed to play : kvn-music/second.wav"));
  EXPECT_TRUE(labelMatches("[second]"));
  manager.sound = nullptr;
}

TEST_F(LevelScreen, FramesDrawnOnlyWhereTheyChangedMatchFramesDrawnWhole) {
  // The level screen as the player sees it from frame to frame: the
  // device keeps its last frame and draws only what changed, which must
  // leave exactly the pixels of the frame drawn whole.
  hosts(3);
  host(0, 100, 100, 1, 0);
  host(1, 150, 130, 1, 0);
  host(2, 220, 90, 1, 0);
  manager.player.localhostMapX = 37;
  manager.player.localhostMapY = 100;
  RenderDevice whole;
  whole.initDevice(800, 600);
  auto compare = [&](const char* step) {
    manager.device = &device;
    manager.levelFrame(session);
    manager.device = &whole;
    whole.backBuffer();  // told it was written behind its back: draws all
    manager.levelFrame(session);
    manager.device = &device;
    const RenderDevice& a = device;
    const RenderDevice& b = whole;
    const uint32_t* pa = a.backBuffer();
    const uint32_t* pb = b.backBuffer();
    int differing = 0;
    for (int i = 0; i < 800 * 600; ++i) differing += pa[i] != pb[i];
    EXPECT_EQ(differing, 0) << step;
  };
  compare("first frame");
  compare("the same again");
  manager.hosts[1].passwordCracked = manager.hosts[1].keyDecrypted = 1;
  compare("a host hacked");
  session.level.console.connected = 1;
  session.level.console.selectedHost = 2;
  session.kept.bounceLink[0] = 0;
  session.kept.bounceLink[1] = 1;
  session.kept.bounceCount = 2;
  compare("connected through a link");
  session.level.transferJob.size = 1000;
  for (double left : {900.0, 630.0, 10.0}) {
    session.level.transferJob.remaining = left;
    compare("the transfer goes on");
  }
  session.level.transferJob.remaining = 0.0;
  compare("the transfer done");
  for (float trace : {500.0f, 1200.0f}) {
    session.level.trace.globalTrace = trace;
    compare("the global trace grows");
  }
  gInput.mouse.x = 140;
  gInput.mouse.y = 110;
  compare("the pointer on the map");
  session.level.console.connected = 0;
  session.kept.bounceCount = 0;
  compare("logged out");
}
