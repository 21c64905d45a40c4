// A temporary game folder with one level, "lvl", in the default mission
// folder, and every process-wide piece of the world reset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/CommandIds.h"
#include "support/GameFolderTest.h"
#include "world/DataPaths.h"
#include "world/LevelSession.h"

class WorldTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    setLevelFolder("lvl");
  }
  void TearDown() override { GameFolderTest::TearDown(); }

  LevelSession session;  // the level session the level under test runs on

  // A file of the level folder kvn-mission/lvl.
  void writeLevelFile(const std::string& path, const std::string& text) { writeFile("kvn-mission/lvl/" + path, text); }

  // The log lines (each without its leading line break) that begin with tag.
  std::vector<std::string> logLines(const std::string& tag) const {
    std::vector<std::string> lines;
    const std::string text = logText();
    size_t at = 0;
    while ((at = text.find('\n', at)) != std::string::npos) {
      ++at;
      const size_t end = text.find('\n', at);
      std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (line.compare(0, tag.size(), tag) == 0) lines.push_back(line);
    }
    return lines;
  }
};
