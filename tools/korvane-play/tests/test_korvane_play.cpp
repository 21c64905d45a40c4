// The scripted player's own parts: reading script lines, filling in noted
// words, and following a console window into a transcript.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../Script.h"
#include "../Transcript.h"
#include "console/gvWindow.h"
#include "engine/Input.h"

namespace {

struct LineCase {
  const char* line;
  StepKind kind;
  const char* text;
  int key;
  double seconds;
  int x, y;
};

TEST(KorvanePlayScript, ReadsEveryKindOfStep) {
  const LineCase cases[] = {
      {"level l01-firstlight", StepKind::Level, "l01-firstlight", 0, 0, 0, 0},
      {"type login  two blanks", StepKind::Type, "login  two blanks", 0, 0, 0, 0},
      {"type", StepKind::Type, "", 0, 0, 0, 0},  // Enter alone
      // Blanks before a comment are not typed.
      {"text crack paw   # then Tab", StepKind::Text, "crack paw", 0, 0, 0, 0},
      {"key pgdn", StepKind::Key, "", VK_PAGEDOWN, 0, 0, 0},
      {"key f6", StepKind::Key, "", VK_F6, 0, 0, 0},
      {"wait 2.5", StepKind::Wait, "", 0, 2.5, 0, 0},
      {"waitfor status          : HACKED", StepKind::WaitFor, "status          : HACKED", 0, 0, 0, 0},
      {"note pw match  :", StepKind::Note, "match  :", 0, 0, 0, 0},
      {"click 135 160", StepKind::Click, "", 0, 0, 135, 160},
      {"rclick 0 599", StepKind::RightClick, "", 0, 0, 0, 599},
      {"   move 799 0", StepKind::Move, "", 0, 0, 799, 0},
      {"retry", StepKind::Retry, "", 0, 0, 0, 0},
  };
  for (const LineCase& c : cases) {
    Step step;
    bool isStep = false;
    EXPECT_EQ(parseStepLine(c.line, step, isStep), "") << c.line;
    EXPECT_TRUE(isStep) << c.line;
    EXPECT_EQ(step.kind, c.kind) << c.line;
    EXPECT_EQ(step.text, c.text) << c.line;
    EXPECT_EQ(step.key, c.key) << c.line;
    EXPECT_DOUBLE_EQ(step.seconds, c.seconds) << c.line;
    EXPECT_EQ(step.x, c.x) << c.line;
    EXPECT_EQ(step.y, c.y) << c.line;
  }
  Step step;
  bool isStep = true;
  EXPECT_EQ(parseStepLine("   # only a comment", step, isStep), "");
  EXPECT_FALSE(isStep);
}

TEST(KorvanePlayScript, RefusesLinesItCannotPlay) {
  const char* bad[] = {
      "jump 3",             // no such step
      "key f13",            // no such key
      "type Connect bank",  // the console has no capital letters
      "type ls; ls",        // nor a semicolon
      "wait soon",
      "wait -1",
      "click 800 10",  // off the screen
      "click 10",
      "level",
      "level two words",
      "note pw",           // nothing to look for
      "note Pw match  :",  // a name the substitution would not find
      "waitfor",
      "retry l03-tillroll",  // retry takes no argument
  };
  for (const char* line : bad) {
    Step step;
    bool isStep = false;
    EXPECT_NE(parseStepLine(line, step, isStep), "") << line;
  }
}

TEST(KorvanePlayScript, NotedWordsAreFilledIn) {
  const std::vector<std::pair<std::string, std::string>> notes = {{"pw", "sgseobdb"}, {"pw2", "x-1"}};
  std::string text = "login $pw registrar";
  EXPECT_EQ(substituteNotes(text, notes), "");
  EXPECT_EQ(text, "login sgseobdb registrar");
  text = "$pw2$pw";  // the longest name is taken, and names may touch
  EXPECT_EQ(substituteNotes(text, notes), "");
  EXPECT_EQ(text, "x-1sgseobdb");
  text = "login $other host";
  EXPECT_EQ(substituteNotes(text, notes), "$other was never noted");
  EXPECT_EQ(text, "login $other host");
  const std::vector<std::pair<std::string, std::string>> odd = {{"pw", "A;b"}};
  text = "login $pw host";
  EXPECT_NE(substituteNotes(text, odd), "");  // a word the console cannot type
}

// The transcript of a console window: what a RowFollower prints.
class KorvanePlayFollower : public ::testing::Test {
 protected:
  void SetUp() override {
    window.create(0, 0, 700, 130, nullptr);  // 100 columns, no picture
    out = std::tmpfile();
    ASSERT_NE(out, nullptr);
  }
  void TearDown() override { std::fclose(out); }

  // Everything printed so far.
  std::string printed() {
    std::fflush(out);
    std::rewind(out);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
    return text;
  }

  gvWindow window;
  RowFollower follower{""};
  std::FILE* out = nullptr;
};

TEST_F(KorvanePlayFollower, PrintsEachFinishedRowOnceAndTheRewrittenRowWhenFinished) {
  window.print("\n> one\n> two");
  follower.follow(&window, out);
  follower.follow(&window, out);  // nothing new
  EXPECT_EQ(printed(), "\n> one\n");
  // The last row is rewritten in place (a progress line), then finished.
  window.print("\r> two: 50%%");
  follower.follow(&window, out);
  window.print("\r> two: done\n");
  follower.follow(&window, out);
  EXPECT_EQ(printed(), "\n> one\n> two: done\n");
}

TEST_F(KorvanePlayFollower, ClearedWindowIsFollowedFromItsFirstRow) {
  follower.setIdleRow("[walker@localhost]");
  window.print("\n> old line\n[walker@localhost] cls|");
  follower.follow(&window, out);
  // The command clears the console and the game writes again from the top,
  // in the same frame.
  window.clear();
  window.print("\n\nMission accomplished.\n\n");
  follower.follow(&window, out);
  EXPECT_EQ(printed(), "\n> old line\n[walker@localhost] cls\n\n\nMission accomplished.\n\n");
  // An unfinished bare prompt is not worth a line.
  window.print("[walker@localhost] |");
  follower.follow(&window, out);
  follower.flushCurrent(out);
  EXPECT_EQ(printed(), "\n> old line\n[walker@localhost] cls\n\n\nMission accomplished.\n\n");
}

TEST_F(KorvanePlayFollower, FullBufferKeepsEveryRowOnceAsOldRowsDrop) {
  std::string expected;
  for (int i = 0; i < gvWindow::kRows + 300; ++i) {
    window.print("row %d\n", i);
    expected += "row " + std::to_string(i) + "\n";
    if (i % 7 == 0) follower.follow(&window, out);  // several rows a frame
  }
  follower.follow(&window, out);
  EXPECT_EQ(printed(), expected);
}

}  // namespace
