// A test that runs inside a fresh temporary game folder.
//
// SetUp makes the folder, changes into it, opens a new "Korvane.log" there
// and puts every process-wide piece of state back to its start value (see
// resetGameState). TearDown leaves the folder and deletes it. Tests write
// the files a case needs with writeFile, drive the headless platform
// (platform/headless/headless.h: keys, mouse, clock, presented frames) and
// read the log back with logText. TearDown also releases whatever
// UEngine::Init made on the engine object.
//
//   class MyTest : public GameFolderTest {};
//   TEST_F(MyTest, Something) {
//     writeFile("kvn-mission/LevelList.txt", "1\nlevel01\n");
//     ...
//     EXPECT_NE(logText().find("\nUEngine::Init() - 1 levels in game."), std::string::npos);
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Every process-wide struct back to its start value: the headless platform
// (window and sound) and the game's own (resetAll, shell/ProcessState.h).
void resetGameState();

class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary game folder (also the working directory during the test).
  const std::string& folder() const { return folder_; }

  // Writes a file relative to the game folder, making its folders; the
  // text is written byte for byte.
  void writeFile(const std::string& path, const std::string& text);
  void makeFolder(const std::string& path);
  // Copies a file (for example from KORVANE_SOURCE_DIR) into the game folder.
  void copyFile(const std::string& from, const std::string& to);
  // Folders at every temporary name a write of path tries, so that the
  // write fails (the tests run as root: no permission stops it); unblock
  // takes them away again.
  void blockWrites(const std::string& path);
  void unblockWrites(const std::string& path);
  // The whole file, "" when it is missing.
  std::string readFile(const std::string& path) const;
  bool exists(const std::string& path) const;

  // Everything logged so far in this test.
  std::string logText() const;
  // Starts the log afresh (truncates "Korvane.log").
  void clearLog();

  // A small valid RIFF/WAVE file (16-bit mono PCM, 44100 Hz) of the given
  // length, for cases that need a sound to play.
  void writeWave(const std::string& path, int milliseconds = 100);

  // The headless clock, moved by hand.
  void advanceClock(uint32_t ms);
  void setClock(uint32_t ms);

 private:
  std::string folder_;
  std::string previousDir_;
};

// True when text contains part.
inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
