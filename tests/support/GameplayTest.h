// Scripted sessions on small fixture levels: a level from
// tests/fixtures/gameplay is copied into a temporary game folder, loaded,
// and played by pushing key codes and moving the headless clock by hand.
// What the player sees is read back from the windows as text.
#pragma once

#include <memory>
#include <string>

#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "graphics/RenderDevice.h"
#include "simulation/LevelTickState.h"
#include "sound/gvSound.h"
#include "support/GameFolderTest.h"
#include "world/UGameLevelManager.h"

class GameplayTest : public GameFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies tests/fixtures/gameplay/<fixture> into kvn-mission/<fixture>
  // together with the help files the console commands print.
  void installLevel(const std::string& fixture);
  // Makes the level manager (once), loads the level and resets the console,
  // as the shell does when a level starts.
  void startLevel(const std::string& fixture);
  // The same for a level already installed (and perhaps edited by the test).
  void loadInstalledLevel(const std::string& fixture);

  // One frame as the level screen runs it: the tick, then the level frame.
  void frame(double frameMs = 16.0);
  // Types a line and Enter, one key per frame, until the line has run.
  void type(const std::string& line);
  // Types each line in turn.
  void typeLines(std::initializer_list<const char*> lines);
  // Types each line on an emptied console and returns what each showed, one
  // after the other; lines of other helpers' commands stay out of the way.
  std::string session(std::initializer_list<const char*> lines);
  // Esc: closes the play window.
  void pressEscape();
  // Moves the clock on and runs one frame.
  void wait(uint32_t ms);

  // The rows of a window from its first row up to its cursor row; with
  // skipEchoRow the cursor row (where the command line is echoed) is left out.
  static std::string windowText(const gvWindow& window, bool skipEchoRow = false);
  std::string console() const;
  // Empties the console so that a transcript starts from the next command.
  void clearConsole();

  // Compares text with tests/transcripts/<name>.txt (support/Transcripts.h).
  void expectTranscript(const std::string& name, const std::string& text);

  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<gvSound> sound;
  std::unique_ptr<UGameLevelManager> level;
};
