// A small scanner over one level file that knows which line each item came
// from. The game reads the same files with its own readers; this one is
// only for pointing the author at the right line.
#pragma once

#include <cstdint>
#include <string>

#include "FileAccess.h"

namespace check {

struct Item {
  std::string text;
  int line = 0;
};

// Reports a file that is there but cannot be read as text (not a regular
// file: an error) or only in part (too large: a warning); nothing for Ok
// and Missing.
void reportUnreadable(const std::string& path, Read result);

enum class Number { Ok, NotANumber, OutOfRange };

// Whether text is a whole decimal number (optional sign, digits only) that
// fits the game's 32-bit "%d" fields.
Number parseNumber(const std::string& text, int32_t* value);

class TextScan {
 public:
  // Reads the file as the game does; false when it is missing, and false
  // with an error when it is not a regular file. A file larger than the
  // game reads is reported and scanned as far as the game reads it.
  bool open(const std::string& path);
  const std::string& path() const { return path_; }

  // The next white-space-separated word, as "%s" would read it. False at
  // the end of the file.
  bool word(Item& out);
  // The rest of the current line (from the reading position), without its
  // line end, as the game's whole-line reader gives it. False at the end.
  bool line(Item& out);
  // The line the reading position is on (the last line at the end).
  int currentLine() const { return lineAt_; }
  bool atEnd();  // only white space is left

  // Reads a word that must be a number; reports it when it is not (an
  // error naming what) and returns false. A missing item reports that the
  // file ends early.
  bool number(const char* what, int32_t* value, int* lineOut = nullptr);

 private:
  std::string path_;
  std::string text_;
  size_t at_ = 0;
  int lineAt_ = 1;
};

}  // namespace check
