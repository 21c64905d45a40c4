/*
 * Plays a level as a script: helpers put level files into the temporary game folder, load them
 * into one level manager, feed it key codes and clock steps, and read windows and log back as
 * text. A level has to be loaded before the stepping, typing and console helpers are used, since
 * they share the same level and session. Queued keys are taken only while the level runs, so
 * typing helpers run ticks or frames after queuing. Ticks through tickAfter move the clock first;
 * screenFrame leaves it standing.
 */
#include "support/LevelSessionTest.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(KORVANE_TESTS_DIR) + "/fixtures/gameplay/";

// The key code that types c on the command line.
int keyFor(char c) {
  if (c == '\n') return VK_ENTER;
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c == '.') return 190;  // 46 is Delete
  if (c == '-') return 189;
  // Digits and blanks keep their own code, and so do capitals: 'A' and 'a' both give 65, so the
  // case of a letter is lost.
  return static_cast<unsigned char>(c);
}

}  // namespace

void LevelSessionTest::SetUp() {
  WorldTest::SetUp();
  // A clock well past zero, so that "more than 10 ms since the last click"
  // and similar checks do not depend on the start value.
  setClock(100000);
  device = std::make_unique<RenderDevice>();  // no initDevice: sessions read text, never pixels
  sound = std::make_unique<gvSound>();
  // The manager is handed plain pointers, so the device and the sound must exist first and outlive
  // it; TearDown releases in the opposite order.
  level = std::make_unique<UGameLevelManager>(device.get(), sound.get());
}

void LevelSessionTest::TearDown() {
  level.reset();
  sound.reset();
  device.reset();
  WorldTest::TearDown();
}

void LevelSessionTest::writeHostsLevel() {
  // The first number counts the host lines, and the flag 1 marks a listed host. Each system.def
  // starts with kind, password, key bits, money and trace.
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

void LevelSessionTest::startWrittenLevel() {
  level->LoadLevel("lvl");
  loaded_ = true;
  level->resetConsoleState(session);
  // At 100340 ms the remainder is 340, so the clock moves 660 to 101000. On a whole second the
  // check prevents a needless move of 1000.
  if (getTimeMs() % 1000 != 0) advanceClock(1000 - getTimeMs() % 1000);
  session.kept.levelStartSeconds = getTimeSeconds();
  clearLog();
}

void LevelSessionTest::installFixtureLevel(const std::string& fixture) {
  const fs::path target = fs::path(folder()) / "kvn-mission" / fixture;
  fs::create_directories(target);
  fs::copy(kFixtures + fixture, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  writeFile("kvn-resources/console.txt", "console help line one\nconsole help line two\n");
  writeFile("kvn-resources/bouncehelp.txt", "bounce help\n");
  writeFile("kvn-resources/quickhelp.txt", "quick help\n");
}

void LevelSessionTest::startFixtureLevel(const std::string& fixture) {
  installFixtureLevel(fixture);
  loadInstalledLevel(fixture);
}

void LevelSessionTest::loadInstalledLevel(const std::string& fixture) {
  if (loaded_) level->clearLevel(session);
  level->LoadLevel(fixture.c_str());
  loaded_ = true;
  level->resetConsoleState(session);
  session.kept.levelStartSeconds = getTimeSeconds();
}

gvTargetHost& LevelSessionTest::host(const char* name) {
  const int32_t index = level->FindHost(name);
  EXPECT_GE(index, 0) << name;
  // An unknown name fails the test but a reference must still be returned, so host 0 stands in for
  // index -1.
  return level->hosts[index < 0 ? 0 : index];
}

int32_t LevelSessionTest::tickAfter(uint32_t ms) {
  advanceClock(ms);
  return level->tick(session, static_cast<double>(ms));
}

void LevelSessionTest::tickTimes(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) tickAfter(ms);
}

void LevelSessionTest::runFor(uint32_t ms, uint32_t step) {
  // Rounds up to whole steps: 25 ms in steps of 10 runs three ticks, 30 ms of clock. The step must
  // be above 0 for the loop to end.
  for (uint32_t done = 0; done < ms; done += step) tickAfter(step);
}

void LevelSessionTest::screenFrame(double frameMs) {
  level->tick(session, frameMs);
  level->levelFrame(session);
}

void LevelSessionTest::screenFrameAfter(uint32_t ms) {
  advanceClock(ms);
  screenFrame();
}

void LevelSessionTest::typeTicked(const std::string& text) {
  for (char c : text) {
    pushKey(keyFor(c));
    tickAfter();
  }
}

void LevelSessionTest::typeLine(const std::string& line) {
  for (char c : line) pushKey(keyFor(c));
  pushKey(VK_ENTER);
  // One frame per character and one more for Enter: "ls" takes three, an empty line one.
  for (size_t i = 0; i <= line.size(); ++i) screenFrame();
}

void LevelSessionTest::typeLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) typeLine(line);
}

std::string LevelSessionTest::consoleSession(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    clearConsole();
    typeLine(line);
    text += consoleLines();
  }
  return text;
}

void LevelSessionTest::pressEscape() {
  pushKey(27);
  screenFrame();
}

std::string LevelSessionTest::windowText(const gvWindow* w, bool withCursorRow) {
  if (w == nullptr) return "<no window>";
  std::string s;
  // With the cursor on row 0 and that row left out, last is -1 and the result is empty.
  const int last = withCursorRow ? w->cursorRow : w->cursorRow - 1;
  for (int r = 0; r <= last && r < gvWindow::kRows; ++r) {
    if (r > 0) s += '\n';
    s += w->rowText(r);
  }
  return s;
}

std::string LevelSessionTest::windowLines(const gvWindow& w, bool withCursorRow) {
  std::string s;
  const int last = withCursorRow ? w.cursorRow : w.cursorRow - 1;
  for (int r = 0; r <= last && r < gvWindow::kRows; ++r) {
    s += w.rowText(r);
    s += '\n';
  }
  return s;
}

int LevelSessionTest::soundRequests(const std::string& path) const {
  const std::string line = "\ngvSound::playSoundFile() - Failed to play : " + path;
  const std::string log = logText();
  int n = 0;
  for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
    const size_t end = at + line.size();
    // A match counts only when the path ends there, so a request for "a.wav2" is not counted for
    // "a.wav".
    if (end == log.size() || log[end] == '\n') ++n;
  }
  return n;
}

// The leading :: picks the free function; without it this member would hide it and call itself.
void LevelSessionTest::expectTranscript(const std::string& name, const std::string& text) const {
  ::expectTranscript(name + ".txt", text);
}
