// A rectangle on the screen that may show a picture and holds a scrolling
// text buffer of 2048 rows of 200 columns, like a terminal. Text is drawn in
// 7x13-pixel cells with the device font.
//
// "\n" starts a new row; "\r" empties the current row so that what follows
// rewrites it (progress counters, the command line). A row fills up to
// `columns` characters and wraps when the next character arrives.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

class RenderDevice;

class gvWindow {
 public:
  static constexpr int kColumns = 200;   // columns of the buffer
  static constexpr int kRows = 2048;     // rows of the buffer
  static constexpr int kCellWidth = 7;
  static constexpr int kCellHeight = 13;
  static constexpr int kScrollStep = 10;
  static constexpr int kFormatBytes = 1024;  // one print's formatted result
  static constexpr int kFilePiece = 999;     // longest line piece of displayFile

  explicit gvWindow(RenderDevice* device = nullptr);
  ~gvWindow();  // gives the picture's slot back to the device
  gvWindow(const gvWindow&) = delete;
  gvWindow& operator=(const gvWindow&) = delete;

  void create(int x, int y, int width, int height, const char* picturePath);
  void setTextArea(int x, int y, int width, int height);
  void draw();
  // printf-style; one formatted result is cut at 1023 characters.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Prints text as it stands (never read as a format).
  void write(const char* text);
  void clear();
  void displayFile(const char* path, int clearFirst);
  // What displayFile would print of the file at path, into text; false when
  // the file cannot be opened (*note, if given, as openTextFile sets it).
  // For a caller that shows the same file often.
  static bool readDisplayText(const char* path, std::string& text, const char** note = nullptr);
  void scrollBack();
  void scrollForward();

  // The text of a buffer row (0 to 2047) up to its first empty cell; "" for
  // any other row.
  const char* rowText(int row) const;
  // One cell; 0 when empty or outside the buffer.
  char cell(int column, int row) const;

  int columns = 0;       // characters per row: width / 7
  int rows = 0;          // text rows of the window: height / 13
  int cursorColumn = 0;  // where the next character goes
  int cursorRow = 0;     // 0 to 2047; 2048 right after a line end on the last row
  int x = 0, y = 0;
  int width = 0, height = 0;
  int textX = 0, textY = 0;  // screen position of the first visible row
  int scroll = 0;            // rows the view is moved back from the cursor row
  int hasPicture = 0;
  int pictureSlot = -1;
  RenderDevice* device = nullptr;  // not owned

  // What of the window's text a screen reader is given
  // (platform::announceLine), from draw(): nothing; each line once, as it
  // is written (a line rewritten with "\r", a progress counter or the
  // command line, once it is finished); or the whole text whenever it
  // differs from what was last given (a window cleared and filled again
  // every time, such as the scan or a private message).
  enum Mirror : int { kMirrorNone = 0, kMirrorLines = 1, kMirrorPage = 2 };
  int mirror = kMirrorNone;

 private:
  // Rows are kept as a ring so that dropping the oldest row costs nothing:
  // buffer row r is stored at (firstRow + r) % kRows. Each stored row has a
  // terminating zero after its 200 cells. The buffer grows with the rows
  // written (the ring turns only once all kRows are there): a level makes
  // some twenty windows, most of which never hold more than a few rows.
  struct FreeCells {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, FreeCells> cells;
  int allocatedRows = 0;  // stored rows 0 .. allocatedRows-1 exist, zeroed when unwritten
  int firstRow = 0;

  // The stored row of buffer row `row`, or null when it was never written
  // (and so is empty).
  char* storedRow(int row) const;
  // The stored row of buffer row `row`, growing the buffer to hold it.
  char* writableRow(int row);
  void put(unsigned char c);

  // The mirror's place: how much of the cursor row was given, whether the
  // row was rewritten since it began, and the last page's hash.
  int mirroredColumns = 0;
  int rowRewritten = 0;
  uint64_t mirroredPage = 0;
  void finishMirroredRow();
  void mirrorShownText();
};
