/*
 * Splits the text of one level file into words, lines and numbers, each with the line it starts
 * on. Opening loads the text into memory; the readers then share one position that only moves
 * forward, so mixed calls continue where the last one stopped. The line counter grows as newlines
 * are passed.
 */
#include "TextScan.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "FileAccess.h"
#include "Report.h"
#include "engine/NumberText.h"

namespace check {

Number parseNumber(const std::string& text, int32_t* value) {
  // The game's own number reader, so that a word the checker takes is the
  // number the game plays with; the word must be the number and nothing else.
  int64_t read = 0;
  const char* end = nullptr;
  const NumberScan result = scanNumber(text.c_str(), &read, &end);
  // The scan must end at the word's last byte, so "12x" is refused although it starts with a
  // number.
  if (result == NumberScan::NotANumber || text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ||
      end != text.c_str() + text.size())
    return Number::NotANumber;
  // 2147483648 fits the 64-bit read but not the result, so it is caught before the cast and *value
  // stays unwritten.
  if (result == NumberScan::OutOfRange || read > INT32_MAX || read < INT32_MIN) return Number::OutOfRange;
  *value = static_cast<int32_t>(read);
  return Number::Ok;
}

bool TextScan::open(const std::string& path) {
  path_ = path;
  at_ = 0;
  lineAt_ = 1;
  const Read result = readText(path, text_);
  reportUnreadable(path, result);
  if (result == Read::TooLarge) return true;  // what the game reads of it
  if (result == Read::Ok) return true;
  text_.clear();
  return false;
}

void reportUnreadable(const std::string& path, Read result) {
  if (result == Read::NotRegular)
    error(path, 0, "not a regular file (a folder, a FIFO or a device): the game reads it as missing");
  if (result == Read::TooLarge)
    warning(path, 0, "the file is larger than %zu bytes: the game reads only that much of it", kMaxTextBytes);
}

// Moves the position: a call before line() drops blank lines and leading blanks.
bool TextScan::atEnd() {
  while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
    if (text_[at_] == '\n') ++lineAt_;
    ++at_;
  }
  return at_ >= text_.size();
}

bool TextScan::word(Item& out) {
  if (atEnd()) return false;
  out.line = lineAt_;
  const size_t start = at_;
  while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  out.text.assign(text_, start, at_ - start);
  return true;
}

bool TextScan::line(Item& out) {
  if (at_ >= text_.size()) return false;
  out.line = lineAt_;
  const size_t start = at_;
  while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  size_t end = at_;
  if (end > start && text_[end - 1] == '\r') --end;
  out.text.assign(text_, start, end - start);
  if (at_ < text_.size()) {
    ++at_;
    ++lineAt_;
  }
  return true;
}

bool TextScan::number(const char* what, int32_t* value, int* lineOut) {
  Item item;
  if (!word(item)) {
    error(path_, currentLine(), "the file ends where %s should be", what);
    return false;
  }
  if (lineOut != nullptr) *lineOut = item.line;
  switch (parseNumber(item.text, value)) {
    case Number::Ok: return true;
    case Number::NotANumber:
      error(path_, item.line, "%s must be a whole number, found \"%s\"", what, item.text.c_str());
      return false;
    case Number::OutOfRange:
      error(path_, item.line, "%s \"%s\" is out of range for a 32-bit number", what, item.text.c_str());
      return false;
  }
  return false;
}

}  // namespace check
