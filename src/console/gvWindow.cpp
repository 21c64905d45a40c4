#include "console/gvWindow.h"

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"

namespace {
constexpr int kStride = gvWindow::kColumns + 1;  // 200 cells and a terminating zero

// Characters per row and rows per window from a size in pixels; a negative
// size holds nothing, and a row never holds more than the buffer's columns.
int columnsFor(int widthPixels) {
  int c = widthPixels / gvWindow::kCellWidth;
  if (c < 0) return 0;
  return c > gvWindow::kColumns ? gvWindow::kColumns : c;
}
int rowsFor(int heightPixels) {
  int r = heightPixels / gvWindow::kCellHeight;
  return r < 0 ? 0 : r;
}

// Gives a screen reader the text from column `from` of a row, without
// trailing blanks; nothing when no character is left.
void announceRowFrom(const char* row, int from) {
  if (row == nullptr) return;
  int length = static_cast<int>(std::strlen(row));
  while (length > from && row[length - 1] == ' ') --length;
  while (from < length && row[from] == ' ') ++from;
  if (length > from) platform::announceLine(row + from, length - from);
}
}  // namespace

gvWindow::gvWindow(RenderDevice* dev) : device(dev) {}

gvWindow::~gvWindow() {
  if (hasPicture && device) device->freeBitmap(pictureSlot);
}

char* gvWindow::storedRow(int row) const {
  const int stored = (firstRow + row) % kRows;
  if (stored >= allocatedRows) return nullptr;
  return cells.get() + static_cast<size_t>(stored) * kStride;
}

char* gvWindow::writableRow(int row) {
  // Before the ring is full firstRow is 0, so a row's place is its number.
  const int stored = (firstRow + row) % kRows;
  if (stored >= allocatedRows) {
    int grown = allocatedRows < 16 ? 16 : allocatedRows * 2;
    while (grown <= stored) grown *= 2;
    if (grown > kRows) grown = kRows;
    char* more = static_cast<char*>(std::realloc(cells.get(), static_cast<size_t>(grown) * kStride));
    if (more == nullptr) std::abort();  // as a failed new would end the game
    cells.release();
    cells.reset(more);
    std::memset(more + static_cast<size_t>(allocatedRows) * kStride, 0,
                static_cast<size_t>(grown - allocatedRows) * kStride);
    allocatedRows = grown;
  }
  return cells.get() + static_cast<size_t>(stored) * kStride;
}

const char* gvWindow::rowText(int row) const {
  if (row < 0 || row >= kRows) return "";
  const char* stored = storedRow(row);
  return stored != nullptr ? stored : "";
}

char gvWindow::cell(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return 0;
  const char* stored = storedRow(row);
  return stored != nullptr ? stored[column] : 0;
}

void gvWindow::create(int px, int py, int w, int h, const char* picturePath) {
  columns = columnsFor(w);
  rows = rowsFor(h);
  textX = px + 2;
  textY = py + 15;
  x = px;
  y = py;
  width = w;
  height = h;
  gWindowLog.print("\ngvWindow::create() - (%d,%d) %dx%d [%s]", px, py, w, h,
                   picturePath ? picturePath : "");
  // Placed again: the old picture's slot goes back first.
  if (hasPicture && device) device->freeBitmap(pictureSlot);
  hasPicture = 0;
  pictureSlot = -1;
  if (!picturePath) return;
  int slot = device ? device->loadBitmap(picturePath, w, h) : -1;
  if (slot == -1) {
    gWindowLog.print("\ngvWindow::create() - failed to load [%s]", picturePath);
    return;
  }
  pictureSlot = slot;
  hasPicture = 1;
}

void gvWindow::setTextArea(int px, int py, int w, int h) {
  textX = px;
  textY = py;
  columns = columnsFor(w);
  rows = rowsFor(h);
  width = w;
  height = h;
}

void gvWindow::put(unsigned char c) {
  // Wrap when the next character arrives at a full row (also when the text
  // area shrank below the cursor's column).
  if (cursorColumn >= columns && columns > 0) {
    finishMirroredRow();
    cursorColumn = 0;
    ++cursorRow;
  }
  if (cursorRow >= kRows) {
    // Drop the oldest row: the ring moves on and the new last row is empty.
    writableRow(kRows - 1);  // the whole ring exists from here on
    firstRow = (firstRow + 1) % kRows;
    memset(storedRow(kRows - 1), 0, kStride);
    cursorRow = kRows - 1;
  }
  if (c == '\n') {
    finishMirroredRow();
    cursorColumn = 0;
    ++cursorRow;
  } else if (c == '\r') {
    if (char* row = storedRow(cursorRow)) memset(row, 0, kStride);
    cursorColumn = 0;
    rowRewritten = 1;
  } else if (cursorColumn < columns) {
    // A window without columns (never placed) holds no characters.
    writableRow(cursorRow)[cursorColumn] = static_cast<char>(c);
    ++cursorColumn;
  }
}

void gvWindow::finishMirroredRow() {
  if (mirror == kMirrorLines && cursorRow < kRows) {
    // A rewritten row is given whole as it ends; any other, what draw()
    // has not given yet.
    announceRowFrom(storedRow(cursorRow), rowRewritten ? 0 : mirroredColumns);
  }
  mirroredColumns = 0;
  rowRewritten = 0;
}

void gvWindow::mirrorShownText() {
  if (mirror == kMirrorLines) {
    // The row being written, while nothing rewrites it: a line is heard
    // when it appears, not only once the next one begins.
    if (rowRewritten || cursorRow >= kRows) return;
    const char* row = storedRow(cursorRow);
    const int length = row != nullptr ? static_cast<int>(std::strlen(row)) : 0;
    if (length > mirroredColumns) {
      announceRowFrom(row, mirroredColumns);
      mirroredColumns = length;
    }
    return;
  }
  // A page: given again only when its text changed (FNV-1a over the rows).
  uint64_t hash = 1469598103934665603ull;
  const int used = cursorRow < kRows ? cursorRow + 1 : kRows;
  for (int r = 0; r < used; ++r) {
    for (const char* p = rowText(r); *p != '\0'; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    hash = (hash ^ '\n') * 1099511628211ull;
  }
  if (hash == mirroredPage) return;
  mirroredPage = hash;
  for (int r = 0; r < used; ++r) announceRowFrom(rowText(r), 0);
}

void gvWindow::write(const char* text) {
  if (!text) return;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) put(*p);
}

void gvWindow::print(const char* format, ...) {
  char buffer[kFormatBytes];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n <= 0) return;
  write(buffer);
}

void gvWindow::clear() {
  // Text is only ever written at the cursor row, which never moves back, so
  // the rows after it are empty already: windows cleared every frame (the
  // overlays, the info window) cost only the rows they used.
  const int used = cursorRow < kRows ? cursorRow + 1 : kRows;
  for (int row = 0; row < used; ++row)
    if (char* stored = storedRow(row)) memset(stored, 0, kStride);
  firstRow = 0;
  cursorColumn = 0;
  cursorRow = 0;
  mirroredColumns = 0;
  rowRewritten = 0;
}

void gvWindow::draw() {
  if (mirror != kMirrorNone) mirrorShownText();
  if (!device) return;
  if (hasPicture) device->drawBitmap(x, y, pictureSlot);
  int last = cursorRow - scroll;
  int first = last - rows + 2;
  if (first < 0) {
    last -= first;
    first = 0;
  }
  if (first > last) return;
  if (last >= kRows) last = kRows;  // rows past the buffer are empty anyway
  for (int row = first; row <= last && row < kRows; ++row) {
    const char* text = storedRow(row);
    if (text != nullptr && text[0]) device->drawText(textX, textY + kCellHeight * (row - first), text);
  }
}

void gvWindow::displayFile(const char* path, int clearFirst) {
  if (clearFirst == 1) clear();
  const char* note = "";
  std::string text;
  if (!readDisplayText(path, text, &note)) {
    gWindowLog.print("\ngvWindow::displayFile() - failed to open : %s%s", path ? path : "", note);
    return;
  }
  write(text.c_str());
}

bool gvWindow::readDisplayText(const char* path, std::string& text, const char** note) {
  text.clear();
  FILE* f = openTextFile(path, note);
  if (!f) return false;
  char piece[kFilePiece + 1];
  while (fgets(piece, sizeof piece, f)) {
    size_t n = strlen(piece);
    if (n > 0 && piece[n - 1] == '\n') {
      piece[--n] = 0;
      // Files written on Windows end their lines with CR LF; the CR would
      // otherwise empty the row just printed.
      if (n > 0 && piece[n - 1] == '\r') piece[--n] = 0;
    }
    // Each piece as print("%s\n") gives it: a piece is shorter than one
    // print's limit.
    text += piece;
    text += '\n';
  }
  fclose(f);
  return true;
}

void gvWindow::scrollBack() {
  scroll += kScrollStep;
  // Text shorter than the window has nothing older to show; a negative
  // scroll would move the view ahead of the text and hide every new line.
  int limit = cursorRow - rows + 2;
  if (limit < 0) limit = 0;
  if (scroll > limit) scroll = limit;
}

void gvWindow::scrollForward() {
  scroll -= kScrollStep;
  if (scroll < 0) scroll = 0;
}
