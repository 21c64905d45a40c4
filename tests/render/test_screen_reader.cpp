// A screen reader follows a level through the lines the windows give the
// platform (platform::announceLine): every line of the console once, in
// order, and the scan when it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/LevelSessionTest.h"

namespace {

std::vector<std::string> heardSince(int mark) {
  std::vector<std::string> lines;
  for (int i = headless::announcedCount() - mark - 1; i >= 0; --i) lines.emplace_back(headless::announcedLine(i));
  return lines;
}

// The lines a player reads, without trailing blanks, empty rows left out.
std::vector<std::string> readable(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

class ScreenReaderTest : public LevelSessionTest {};

TEST_F(ScreenReaderTest, EveryConsoleLineIsHeardOnceInOrderAndTheScanWhenItChanges) {
  writeHostsLevel();
  startWrittenLevel();
  const int mark = headless::announcedCount();
  typeLines({"netstat", "scan bank", "scan bank", "connect pub"});
  screenFrame();

  const std::vector<std::string> heard = heardSince(mark);
  // The console's lines come in the order shown, none twice (the typed
  // lines once, finished, not each keystroke).
  std::vector<std::string> console = readable(consoleText());
  ASSERT_FALSE(console.empty());
  size_t next = 0;
  for (const std::string& line : heard) {
    if (next < console.size() && line == console[next]) ++next;
  }
  EXPECT_EQ(next, console.size()) << "missing from what was heard: " << (next < console.size() ? console[next] : "");
  for (const std::string& line : console) {
    if (line.find("netstat") != std::string::npos || line.find("connect pub") != std::string::npos) {
      EXPECT_EQ(std::count(heard.begin(), heard.end(), line), 1) << line;
    }
  }
  // The scan of the bank is heard once, though it was shown twice.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "scan: bank"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "status          : UNKNOWN"), 1);
}

}  // namespace
