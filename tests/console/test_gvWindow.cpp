// Console windows: wrap, carriage return, the 2048-row buffer, the visible
// range, files, scrolling and the picture slot.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/gvWindow.h"
#include "graphics/BmpWriter.h"
#include "graphics/RenderDevice.h"
#include "engine/Settings.h"
#include "platform/headless/headless.h"
#include "support/GameFolderTest.h"

namespace {
constexpr int W = RenderDevice::kBufferWidth;
constexpr int H = RenderDevice::kBufferHeight;

std::vector<uint32_t> pixelsOf(const RenderDevice& d) {
  return {d.backBuffer(), d.backBuffer() + W * H};
}
}  // namespace

class WindowTest : public GameFolderTest {
 protected:
  std::unique_ptr<RenderDevice> dev, ref;
  void SetUp() override {
    GameFolderTest::SetUp();
    gSettings.textRed = 200;
    gSettings.textGreen = 255;
    gSettings.textBlue = 200;
    dev = std::make_unique<RenderDevice>();
    ref = std::make_unique<RenderDevice>();
    dev->initDevice(800, 600);
    ref->initDevice(800, 600);
    clearLog();
  }
  void TearDown() override {
    dev.reset();
    ref.reset();
    GameFolderTest::TearDown();
  }
  // Draws the window and, on the reference device, the given rows at the
  // window's text position one line apart; the two must agree.
  void expectShows(gvWindow& w, const std::vector<std::string>& lines) {
    w.draw();
    for (size_t i = 0; i < lines.size(); ++i)
      ref->drawText(w.textX, w.textY + 13 * static_cast<int>(i), lines[i].c_str());
    EXPECT_TRUE(pixelsOf(*dev) == pixelsOf(*ref));
    memset(dev->backBuffer(), 0, sizeof(uint32_t) * W * H);
    memset(ref->backBuffer(), 0, sizeof(uint32_t) * W * H);
  }
  static std::vector<std::string> numberedLines(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back("line " + std::to_string(i));
    return v;
  }
};

TEST_F(WindowTest, A560x265WindowHas80ColumnsAnd20RowsAndShows19Lines) {
  gvWindow w(dev.get());
  w.create(100, 50, 560, 265, nullptr);
  EXPECT_EQ(w.columns, 80);
  EXPECT_EQ(w.rows, 20);
  EXPECT_EQ(w.textX, 102);
  EXPECT_EQ(w.textY, 65);
  EXPECT_EQ(logText(), "\ngvWindow::create() - (100,50) 560x265 []");

  // Fewer lines than the window: rows 0 to 18 from the top.
  for (int i = 0; i < 5; ++i) w.print("line %d\n", i);
  expectShows(w, numberedLines(0, 4));
  // More: the last 19 rows, ending with the (empty) cursor row.
  for (int i = 5; i < 30; ++i) w.print("line %d\n", i);
  ASSERT_EQ(w.cursorRow, 30);
  expectShows(w, numberedLines(12, 29));
}

TEST_F(WindowTest, WrapHappensWhenTheNextCharacterArrives) {
  gvWindow w(dev.get());
  w.create(0, 0, 560, 265, nullptr);
  const std::string eighty(80, 'x');
  w.write(eighty.c_str());
  EXPECT_EQ(w.cursorRow, 0);
  EXPECT_EQ(w.cursorColumn, 80);
  w.write("\n");  // the wrap and the line end both count
  EXPECT_EQ(w.cursorRow, 2);
  EXPECT_EQ(w.cursorColumn, 0);
  EXPECT_EQ(std::string(w.rowText(0)), eighty);
  EXPECT_EQ(std::string(w.rowText(1)), "");

  w.write((eighty + "yz").c_str());
  EXPECT_EQ(std::string(w.rowText(2)), eighty);
  EXPECT_EQ(std::string(w.rowText(3)), "yz");
}

TEST_F(WindowTest, CarriageReturnRewritesTheCurrentRow) {
  struct Case {
    const char* text;
    const char* row;
    int column;
  };
  const Case cases[] = {
      {"hello\rabc", "abc", 3},
      {"a\rb", "b", 1},
      {"first\nsecond\r", "", 0},
      {"tab\there", "tab\there", 8},  // other control bytes are stored as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    gvWindow w(dev.get());
    w.create(0, 0, 560, 265, nullptr);
    w.write(c.text);
    EXPECT_EQ(std::string(w.rowText(w.cursorRow)), c.row);
    EXPECT_EQ(w.cursorColumn, c.column);
  }
}

TEST_F(WindowTest, The2049thRowScrollsTheBufferByOne) {
  gvWindow w(dev.get());
  w.create(0, 0, 560, 265, nullptr);
  for (int i = 0; i < 2048; ++i) w.print("line %d\n", i);
  EXPECT_EQ(w.cursorRow, 2048);
  // The cursor row past the buffer shows as an empty last line.
  expectShows(w, numberedLines(2030, 2047));

  w.write("x");
  EXPECT_EQ(w.cursorRow, 2047);
  EXPECT_EQ(w.cursorColumn, 1);
  EXPECT_EQ(std::string(w.rowText(0)), "line 1");  // line 0 is gone
  EXPECT_EQ(std::string(w.rowText(2046)), "line 2047");
  EXPECT_EQ(std::string(w.rowText(2047)), "x");
  // Thousands more keep the last rows in order.
  for (int i = 0; i < 5000; ++i) w.print("\nmore %d", i);
  EXPECT_EQ(w.cursorRow, 2047);
  EXPECT_EQ(std::string(w.rowText(2047)), "more 4999");
  EXPECT_EQ(std::string(w.rowText(0)), "more 2952");
  w.clear();
  EXPECT_EQ(w.cursorRow, 0);
  EXPECT_EQ(std::string(w.rowText(2047)), "");
  EXPECT_EQ(std::string(w.rowText(0)), "");
}

// Rows never written read as empty, however the cursor got past them: a
// run of empty lines alone fills and turns the ring.
TEST_F(WindowTest, EmptyRowsReadEmptyAndBlankLinesAloneTurnTheRing) {
  gvWindow w(dev.get());
  w.create(0, 0, 560, 265, nullptr);
  EXPECT_EQ(std::string(w.rowText(2047)), "");
  EXPECT_EQ(w.cell(0, 100), 0);
  w.write("top\r");
  EXPECT_EQ(std::string(w.rowText(0)), "");
  for (int i = 0; i < 2100; ++i) w.write("\n");
  w.write("x");
  EXPECT_EQ(w.cursorRow, 2047);
  EXPECT_EQ(std::string(w.rowText(2047)), "x");
  EXPECT_EQ(std::string(w.rowText(2046)), "");
  EXPECT_EQ(std::string(w.rowText(0)), "");
  std::vector<std::string> shown(19, "");
  shown.back() = "x";
  expectShows(w, shown);
}

TEST_F(WindowTest, DisplayFilePrintsEachLineAndLeavesTheCursorBelow) {
  writeFile("three.txt", "alpha\nbeta\ngamma\n");
  writeFile("crlf.txt", "alpha\r\nbeta\r\ngamma");  // written on Windows, no final line end
  for (const char* file : {"three.txt", "crlf.txt"}) {
    SCOPED_TRACE(file);
    gvWindow w(dev.get());
    w.create(0, 0, 560, 265, nullptr);
    w.write("old text");
    w.displayFile(file, 1);
    EXPECT_EQ(std::string(w.rowText(0)), "alpha");
    EXPECT_EQ(std::string(w.rowText(1)), "beta");
    EXPECT_EQ(std::string(w.rowText(2)), "gamma");
    EXPECT_EQ(w.cursorRow, 3);
    EXPECT_EQ(w.cursorColumn, 0);
  }
}

TEST_F(WindowTest, DisplayFileSplitsLongLinesInto999CharacterPieces) {
  writeFile("long.txt", std::string(2500, 'a') + "\nend\n");
  gvWindow w(dev.get());
  w.create(0, 0, 798, 265, nullptr);  // 114 columns
  ASSERT_EQ(w.columns, 114);
  w.displayFile("long.txt", 1);
  // 999 = 8 x 114 + 87: each piece fills 9 rows and ends its own line.
  EXPECT_EQ(std::string(w.rowText(8)).size(), 87u);
  EXPECT_EQ(std::string(w.rowText(9)).size(), 114u);
  EXPECT_EQ(std::string(w.rowText(17)).size(), 87u);
  EXPECT_EQ(std::string(w.rowText(22)).size(), 502u - 4 * 114);
  EXPECT_EQ(std::string(w.rowText(23)), "end");
  EXPECT_EQ(w.cursorRow, 24);
}

TEST_F(WindowTest, DisplayFileOfAMissingFileLogsAndKeepsOrClearsTheText) {
  gvWindow w(dev.get());
  w.create(0, 0, 560, 265, nullptr);
  clearLog();
  w.write("kept");
  w.displayFile("nowhere.txt", 0);
  EXPECT_EQ(std::string(w.rowText(0)), "kept");
  EXPECT_EQ(logText(), "\ngvWindow::displayFile() - failed to open : nowhere.txt");
  w.displayFile("nowhere.txt", 1);
  EXPECT_EQ(std::string(w.rowText(0)), "");
}

TEST_F(WindowTest, ScrollingMovesTheViewByTenWithinTheText) {
  gvWindow w(dev.get());
  w.create(0, 0, 560, 265, nullptr);
  for (int i = 0; i < 5; ++i) w.print("line %d\n", i);
  w.scrollBack();  // fewer lines than the window: the view stays at the top
  EXPECT_EQ(w.scroll, 0);
  expectShows(w, numberedLines(0, 4));
  // and new lines still come into view at the bottom
  for (int i = 5; i < 25; ++i) w.print("line %d\n", i);
  expectShows(w, numberedLines(7, 24));

  for (int i = 25; i < 100; ++i) w.print("line %d\n", i);
  w.scrollForward();
  EXPECT_EQ(w.scroll, 0);
  w.scrollBack();
  EXPECT_EQ(w.scroll, 10);
  expectShows(w, numberedLines(72, 90));
  for (int i = 0; i < 20; ++i) w.scrollBack();
  EXPECT_EQ(w.scroll, 100 - 20 + 2);  // the top of the text
  expectShows(w, numberedLines(0, 18));
  for (int i = 0; i < 20; ++i) w.scrollForward();
  EXPECT_EQ(w.scroll, 0);
}

TEST_F(WindowTest, AWindowWithoutColumnsHoldsNoTextAndNeverOverruns) {
  for (int width : {0, 6, -70}) {
    SCOPED_TRACE(width);
    gvWindow w(dev.get());
    if (width) w.create(0, 0, width, 100, nullptr);  // 0: never placed
    const std::string text(5000, 'z');
    w.write(text.c_str());
    w.write("\nab\r\ncd");
    EXPECT_EQ(w.cursorColumn, 0);
    EXPECT_EQ(w.cursorRow, 2);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(std::string(w.rowText(row)), "");
    w.draw();  // nothing to show
  }
}

TEST_F(WindowTest, ShrunkTextAreaWrapsAtItsNewWidth) {
  gvWindow w(dev.get());
  w.create(0, 0, 560, 265, nullptr);
  w.write(std::string(50, 'a').c_str());
  w.setTextArea(30, 40, 70, 130);  // 10 columns, 10 rows
  EXPECT_EQ(w.columns, 10);
  EXPECT_EQ(w.rows, 10);
  EXPECT_EQ(w.textX, 30);
  EXPECT_EQ(w.textY, 40);
  w.write("bc");
  EXPECT_EQ(std::string(w.rowText(1)), "bc");
  EXPECT_EQ(w.cursorColumn, 2);
}

TEST_F(WindowTest, PrintFormatsAndWriteKeepsTextVerbatim) {
  gvWindow w(dev.get());
  w.create(0, 0, 798, 600, nullptr);
  w.print("%d%% of %s", 50, "bank");
  EXPECT_EQ(std::string(w.rowText(0)), "50% of bank");
  w.write("\n100% %s %n");
  EXPECT_EQ(std::string(w.rowText(1)), "100% %s %n");
  w.clear();
  w.print("%s", std::string(2000, 'q').c_str());  // one result is cut at 1023 characters
  int stored = 0;
  for (int row = 0; row < 20; ++row) stored += static_cast<int>(std::string(w.rowText(row)).size());
  EXPECT_EQ(stored, 1023);
  w.print("%s", "");  // empty: nothing happens
  EXPECT_EQ(w.cursorColumn, 1023 % 114);
}

TEST_F(WindowTest, PictureTakesASlotDrawsAtTheWindowAndIsFreedWithIt) {
  bmp::Picture pic{2, 1, {0x102030, 0x405060}};
  writeFile("pic.bmp", bmp::encode(pic));
  {
    gvWindow w(dev.get());
    w.create(10, 20, 4, 2, "pic.bmp");
    EXPECT_EQ(logText(),
              "\ngvWindow::create() - (10,20) 4x2 [pic.bmp]"
              "\n[kvne2] - loadBitmap() - loading new bitmap (4x2), slot : 0"
              "\n[kvne2] - loadBitmap() - bitmap loaded");
    EXPECT_EQ(w.hasPicture, 1);
    EXPECT_EQ(w.pictureSlot, 0);
    EXPECT_TRUE(dev->slot(0).inUse);
    w.draw();
    EXPECT_EQ(dev->pixel(10, 20), 0x102030u);
    EXPECT_EQ(dev->pixel(11, 21), 0x102030u);
    EXPECT_EQ(dev->pixel(12, 20), 0x405060u);
    EXPECT_EQ(dev->pixel(14, 20), 0u);
    // Placed again: the old slot goes back before the new picture takes one.
    w.create(0, 0, 4, 2, "pic.bmp");
    EXPECT_EQ(w.pictureSlot, 0);
  }
  EXPECT_FALSE(dev->slot(0).inUse);
}

TEST_F(WindowTest, NoFreeSlotLeavesTheWindowWithoutPicture) {
  writeFile("pic.bmp", bmp::encode(bmp::Picture{1, 1, {0xffffff}}));
  for (int i = 0; i < 30; ++i) dev->loadBitmap("pic.bmp", 1, 1);
  clearLog();
  gvWindow w(dev.get());
  w.create(0, 0, 100, 100, "pic.bmp");
  EXPECT_EQ(w.hasPicture, 0);
  EXPECT_EQ(logText(),
            "\ngvWindow::create() - (0,0) 100x100 [pic.bmp]"
            "\n[kvne2] - loadBitmap() - Failed to allocate slot!"
            "\ngvWindow::create() - failed to load [pic.bmp]");
}

// What a screen reader is given of a window (platform::announceLine,
// recorded by the headless platform), at each draw.
class WindowMirrorTest : public WindowTest {
 protected:
  // Every line given since the last call, oldest first.
  std::vector<std::string> heard() {
    std::vector<std::string> lines;
    for (int i = headless::announcedCount() - seen_ - 1; i >= 0; --i) lines.emplace_back(headless::announcedLine(i));
    seen_ = headless::announcedCount();
    return lines;
  }
  using Lines = std::vector<std::string>;

 private:
  int seen_ = 0;
};

TEST_F(WindowMirrorTest, LinesAreGivenOnceAsTheyAppearAndRewrittenOnesWhenFinished) {
  gvWindow w(dev.get());
  w.create(10, 325, 70, 265, nullptr);  // 10 columns
  w.mirror = gvWindow::kMirrorLines;
  w.print("\n> first\n> second  ");
  w.draw();
  EXPECT_EQ(heard(), (Lines{"> first", "> second"}));
  w.draw();
  EXPECT_EQ(heard(), Lines{});  // nothing new
  w.print("more");  // the row goes on: only the new part
  w.draw();
  EXPECT_EQ(heard(), Lines{"more"});
  // A progress counter rewritten every frame is given once, as it ends.
  w.print("\n");
  for (int i = 0; i < 3; ++i) {
    w.print("\r%d%%", 40 + i);
    w.draw();
  }
  EXPECT_EQ(heard(), Lines{});
  w.print("\n> done");
  w.draw();
  EXPECT_EQ(heard(), (Lines{"42%", "> done"}));
  w.print("\nabcdefghijKLM");  // wraps at 10 columns: two lines
  w.draw();
  EXPECT_EQ(heard(), (Lines{"abcdefghij", "KLM"}));

  gvWindow silent(dev.get());  // windows are silent unless asked
  silent.create(10, 325, 70, 265, nullptr);
  silent.print("\nnothing");
  silent.draw();
  EXPECT_EQ(heard(), Lines{});
}

TEST_F(WindowMirrorTest, APageIsGivenWholeOnlyWhenItChanges) {
  gvWindow w(dev.get());
  w.create(590, 32, 210, 255, nullptr);
  w.mirror = gvWindow::kMirrorPage;
  for (int frame = 0; frame < 3; ++frame) {  // cleared and filled every frame
    w.clear();
    w.write("From: wren\n\nHello.\n");
    w.draw();
  }
  EXPECT_EQ(heard(), (Lines{"From: wren", "Hello."}));
  w.clear();
  w.write("From: wren\n\nGoodbye.\n");
  w.draw();
  EXPECT_EQ(heard(), (Lines{"From: wren", "Goodbye."}));
}
