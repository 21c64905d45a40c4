// Tests that run the whole shell: an engine initialised in a temporary game
// folder on the headless platform, driven frame by frame.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>

#include "ShellFixture.h"
#include "graphics/BmpWriter.h"
#include "graphics/RenderDevice.h"
#include "engine/GameClock.h"
#include "platform/headless/headless.h"
#include "shell/GameScreen.h"
#include "shell/ScreenKeys.h"
#include "engine/Input.h"
#include "shell/UEngine.h"

// Failures name the screen by its number in the enum.
inline void PrintTo(Screen screen, std::ostream* out) { *out << "Screen #" << static_cast<int>(screen); }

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
    ASSERT_EQ(gScreen, Screen::Intro);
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
    ASSERT_EQ(gScreen, Screen::Playing);
  }
  // An empty level is won at once and ends 20 seconds later.
  void winLevel() {
    frame();  // the goals hold: the exit is scheduled
    frame(20001);
    ASSERT_EQ(gScreen, Screen::Accomplished);
  }

  // A black menu picture, so each frame of the menu starts on black.
  void writeBlackMenuPicture() {
    bmp::Picture black;
    black.width = 2;
    black.height = 2;
    black.pixels.assign(4, 0);
    writeFile("kvn-graphics/img-menu.bmp", bmp::encode(black));
  }
  // Pixels of the yellow text colour (Korvane.ini "255 255 0") in a box.
  int inkIn(int top, int bottom, int left, int right) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += engine.device->pixel(x, y) == 0xFFFF00 ? 1 : 0;
    return count;
  }
  // Text of the lists' rows drawn beside the menu picture's window (x 548 to 790).
  int inkOutsideTheMenuWindow() const { return inkIn(455, 552, 0, 548) + inkIn(455, 552, 790, 800); }

  UEngine engine;
};
