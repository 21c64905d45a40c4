/*
 * Gives each test an empty temporary folder as its current directory, with the log and the global
 * game state starting afresh, and puts everything back afterwards. The file helpers join their
 * paths to that folder, while the log is opened by a relative name and so depends on the current
 * directory. Directory, log and engine belong to the whole process, so two such cases cannot run
 * side by side in one process.
 */
#include "support/GameFolderTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/LogFile.h"
#include "platform/platform.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "shell/ProcessState.h"
#include "shell/UEngine.h"
#include "support/TemporaryFolder.h"

namespace fs = std::filesystem;

void resetGameState() {
  headless::reset();
  headless::resetSound();
  resetAll();
}

void GameFolderTest::SetUp() {
  std::error_code error;
  // Kept before anything changes. When an ASSERT here fails, the test body is skipped but TearDown
  // still runs, hence its checks for empty paths.
  previousDir_ = fs::current_path(error).string();
  ASSERT_FALSE(error);

  folder_ = makeTemporaryFolder("korvane-test-");
  ASSERT_FALSE(folder_.empty()) << "cannot make a temporary game folder";
  fs::current_path(folder_, error);
  ASSERT_FALSE(error);

  // A relative name, so this has to follow the change of directory.
  LogFile::reopen("Korvane.log");
  resetGameState();
}

void GameFolderTest::TearDown() {
  gEngine.releaseAll();  // whatever a case started with UEngine::Init
  resetGameState();
  LogFile::reopen(nullptr);
  // Leaves the folder before deleting it: some systems refuse to remove the current directory.
  if (!previousDir_.empty()) {
    std::error_code ignored;
    fs::current_path(previousDir_, ignored);
  }
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

void GameFolderTest::makeFolder(const std::string& path) {
  std::error_code ec;
  // A folder that already exists sets no error, so repeated calls are fine.
  fs::create_directories(fs::path(folder_) / path, ec);
  ASSERT_FALSE(ec) << "cannot make " << path << ": " << ec.message();
}

void GameFolderTest::writeFile(const std::string& path, const std::string& text) {
  const fs::path full = fs::path(folder_) / path;
  if (full.has_parent_path()) fs::create_directories(full.parent_path());
  // Binary, so the bytes land unchanged; writeWave passes its samples through here.
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  ASSERT_TRUE(out) << "cannot write " << path;
  out << text;
}

// Only the target is joined to the test folder. A relative source is looked up from the current
// directory.
void GameFolderTest::copyFile(const std::string& from, const std::string& to) {
  const fs::path full = fs::path(folder_) / to;
  if (full.has_parent_path()) fs::create_directories(full.parent_path());
  std::error_code ec;
  fs::copy_file(from, full, fs::copy_options::overwrite_existing, ec);
  ASSERT_FALSE(ec) << "cannot copy " << from << ": " << ec.message();
}

std::string GameFolderTest::readFile(const std::string& path) const {
  std::ifstream in(fs::path(folder_) / path, std::ios::binary);
  // A missing file reads like an empty one; exists() tells them apart.
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool GameFolderTest::exists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(fs::path(folder_) / path, ec);
}

std::string GameFolderTest::logText() const {
  LogFile::flush();
  return readFile("Korvane.log");
}

void GameFolderTest::writeWave(const std::string& path, int milliseconds) {
  // 100 ms gives 4410 frames and 8820 data bytes. The product is 32-bit, which holds up to 97391
  // ms.
  const uint32_t rate = 44100, frames = rate * static_cast<uint32_t>(milliseconds) / 1000;
  const uint32_t dataBytes = frames * 2;
  std::string w;
  auto u32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&w](uint16_t v) { for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>(v >> (8 * i))); };
  w += "RIFF";
  // 36 = 4 for "WAVE", 8 + 16 for the format chunk and 8 for the data chunk's header.
  u32(36 + dataBytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);         // PCM
  u16(1);         // mono
  u32(rate);
  u32(rate * 2);  // bytes a second
  u16(2);         // block align
  u16(16);        // bits a sample
  w += "data";
  u32(dataBytes);
  // A ramp from 0 to 29700, repeated every 100 frames, which stays inside the positive 16-bit
  // range.
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 100) * 300));
  writeFile(path, w);
}

void GameFolderTest::clearLog() { LogFile::reopen("Korvane.log"); }

void GameFolderTest::advanceClock(uint32_t ms) { headless::advanceClockMs(ms); }
void GameFolderTest::setClock(uint32_t ms) { headless::setClockMs(ms); }

// A folder cannot be opened as a file for writing, so one at each temporary name leaves a save
// that goes through these names nowhere to write.
void GameFolderTest::blockWrites(const std::string& path) {
  for (int i = 0; i < platform::kTemporaryNames; ++i) {
    char name[1100];
    ASSERT_EQ(platform::temporaryFileName(path.c_str(), i, name, sizeof name), 1);
    makeFolder(name);
  }
}

void GameFolderTest::unblockWrites(const std::string& path) {
  for (int i = 0; i < platform::kTemporaryNames; ++i) {
    char name[1100];
    ASSERT_EQ(platform::temporaryFileName(path.c_str(), i, name, sizeof name), 1);
    std::error_code ignored;
    // Resolved from the current directory, so a case must still be in the test folder to reach
    // what blockWrites made.
    std::filesystem::remove_all(name, ignored);
  }
}
