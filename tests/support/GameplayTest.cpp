/*
 * Plays a level from a script and reads the result as text. A fixture is copied into the temporary
 * game folder and loaded, typed lines become queued key codes, and frames consume them while the
 * level updates its windows. The clock stands still during frame and type; wait moves it, so the
 * timing of a test is explicit. Later loads in the same test reuse the level manager.
 */
#include "support/GameplayTest.h"

#include <filesystem>

#include "commands/ConsoleState.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "graphics/RenderDevice.h"
#include "engine/Settings.h"
#include "simulation/LevelTickState.h"
#include "simulation/PrivateMessages.h"
#include "simulation/TraceState.h"
#include "support/Transcripts.h"
#include "sound/gvSound.h"
#include "world/UGameLevelManager.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(KORVANE_TESTS_DIR) + "/fixtures/gameplay/";

// The key code that types c on the command line.
int keyFor(char c) {
  if (c == '\n') return 13;
  if (c == '.') return 190;  // 46 is Delete
  // Letters go in as upper-case codes: 'a' (97) and 'A' (65) both give 65, so case is lost.
  if (c >= 'a' && c <= 'z') return c - 32;
  return static_cast<unsigned char>(c);
}

}  // namespace

void GameplayTest::SetUp() {
  GameFolderTest::SetUp();
  gSettings.sfxOn = 0;
  gSettings.musicOn = 0;
  // A clock well past zero, so that "more than 10 ms since the last click"
  // and similar tests do not depend on the start value.
  setClock(100000);
}

void GameplayTest::TearDown() {
  // The level manager was built with raw pointers to the other two, so it goes first.
  level.reset();
  sound.reset();
  device.reset();
  GameFolderTest::TearDown();
}

void GameplayTest::installLevel(const std::string& fixture) {
  const fs::path target = fs::path(folder()) / "kvn-mission" / fixture;
  fs::create_directories(target);
  fs::copy(kFixtures + fixture, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  writeFile("kvn-resources/console.txt", "console help line one\nconsole help line two\n");
  writeFile("kvn-resources/bouncehelp.txt", "bounce help\n");
  writeFile("kvn-resources/quickhelp.txt", "quick help\n");
}

void GameplayTest::startLevel(const std::string& fixture) {
  installLevel(fixture);
  loadInstalledLevel(fixture);
}

void GameplayTest::loadInstalledLevel(const std::string& fixture) {
  // The device doubles as the mark that the three objects exist; on a later load the old level is
  // cleared instead.
  if (!device) {
    // No initDevice: these sessions read text, never pixels.
    device = std::make_unique<RenderDevice>();
    sound = std::make_unique<gvSound>();
    level = std::make_unique<UGameLevelManager>(device.get(), sound.get());
  } else {
    level->clearLevel();
  }
  level->LoadLevel(fixture.c_str());
  level->resetConsoleState();
  gLevelTick.levelStartSeconds = getTimeSeconds();
}

void GameplayTest::frame(double frameMs) {
  level->tick(frameMs);
  level->levelFrame();
}

void GameplayTest::type(const std::string& line) {
  for (char c : line) pushKey(keyFor(c));
  pushKey(13);
  // One key per frame; the Enter frame dispatches the line.
  for (size_t i = 0; i <= line.size(); ++i) frame();
}

void GameplayTest::typeLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) type(line);
}

std::string GameplayTest::session(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    clearConsole();
    type(line);
    text += console();
  }
  return text;
}

void GameplayTest::pressEscape() {
  pushKey(27);
  frame();
}

void GameplayTest::wait(uint32_t ms) {
  // The tick is still told the default 16 ms, however far the clock jumped.
  advanceClock(ms);
  frame();
}

std::string GameplayTest::windowText(const gvWindow& window, bool skipEchoRow) {
  std::string text;
  // With the cursor on row 0 and the echo row skipped, last is -1 and the result is empty.
  const int last = skipEchoRow ? window.cursorRow - 1 : window.cursorRow;
  for (int row = 0; row <= last; ++row) {
    text += window.rowText(row);
    text += '\n';
  }
  return text;
}

std::string GameplayTest::console() const { return windowText(*level->consoleWindow, true); }

void GameplayTest::clearConsole() { level->consoleWindow->clear(); }

// The :: in the call picks the free function; without it this method would call itself without
// end.
void GameplayTest::expectTranscript(const std::string& name, const std::string& text) {
  ::expectTranscript(name + ".txt", text);
}
