// Tests that run the whole shell: an engine initialised in a temporary game
// folder on the headless platform, driven frame by frame.
#pragma once

#include <initializer_list>
#include <string>

#include "ShellFixture.h"
#include "engine/GameClock.h"
#include "platform/headless/headless.h"
#include "shell/ScreenFlags.h"
#include "shell/ScreenKeys.h"
#include "engine/Input.h"
#include "shell/UEngine.h"

class EngineTest : public ShellFolder {
 protected:
  void TearDown() override {
    engine.releaseAll();
    ShellFolder::TearDown();
  }

  // An empty level: no hosts, no messages, no goals (so it is won at once
  // and ends 20 seconds later).
  void writeLevel(const std::string& mission, const std::string& name) {
    const std::string dir = mission + "/" + name + "/";
    writeFile(dir + "targetlist.txt", "0\n");
    writeFile(dir + "pm_list.txt", "0\n0\n0\n0\n");
    writeFile(dir + "goallist.txt", "0\n0\n");
    writeFile(dir + "levelintro.txt", "Level " + name + "\n");
  }
  void writeCampaign(std::initializer_list<const char*> names) {
    writeFile("kvn-mission/LevelList.txt", campaignText(names));
    for (const char* name : names) writeLevel("kvn-mission", name);
  }

  void start() { engine.Init(); }

  // One pass of the main loop 16 ms after the previous one.
  int frame(int ms = 16) {
    advanceClock(static_cast<uint32_t>(ms));
    return engine.Frame(ms);
  }
  static void keys(std::initializer_list<int> codes) {
    for (int code : codes) pushKey(code);
  }
  static void type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
      pushKey(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
    }
  }

  // From the menu into the intro of the campaign's first level with a new
  // player in slot 1.
  void startNewGame() {
    keys({VK_ENTER, VK_ENTER});
    type("NEO");
    keys({VK_ENTER});
    frame();
    ASSERT_EQ(gScreen.screenIntro, 1);
  }
  // A screen between levels takes keys only after its first moment: a frame
  // that shows it (when it has not come up yet), and one that long after.
  void readScreen() {
    frame();
    frame(kScreenMomentMs);
  }

  // Intro -> playing, 100 ms into a game-clock second.
  void play() {
    readScreen();
    setClock((headless::clockMs() / 1000 + 1) * 1000 + 84);
    keys({VK_ENTER});
    frame();
    ASSERT_EQ(gScreen.screenPlaying, 1);
  }
  // An empty level is won at once and ends 20 seconds later.
  void winLevel() {
    frame();  // the goals hold: the exit is scheduled
    frame(20001);
    ASSERT_EQ(gScreen.screenAccomplished, 1);
  }

  UEngine engine;
};
