/*
 * Wraps the C library's reading and formatting so that output stays within the given size and is
 * terminated, with overlong input consumed or reported.
 */
#include "world/TextRead.h"

#include <cstdarg>
#include <cstring>

bool readWord(FILE* file, char* out, int size) {
  if (size < 2) return false;
  char format[32];
  std::snprintf(format, sizeof format, "%%%ds", size - 1);
  if (std::fscanf(file, format, out) != 1) return false;
  // A full buffer may mean a cut word: with size 5, "abcdefg" stores "abcd" and skips "efg". If
  // the word fitted exactly, the skip matches nothing and consumes nothing.
  if (static_cast<int>(std::strlen(out)) == size - 1) {
    const int skipped = std::fscanf(file, "%*[^ \t\r\n\v\f]");
    (void)skipped;
  }
  return true;
}

bool readLine(FILE* file, char* out, int size) {
  int length = 0;
  int c = std::fgetc(file);
  if (c == EOF) {
    out[0] = '\0';
    return false;
  }
  while (c != EOF && c != '\n') {
    if (length < size - 1) out[length++] = static_cast<char>(c);
    c = std::fgetc(file);
  }
  if (length > 0 && out[length - 1] == '\r') --length;
  out[length] = '\0';
  return true;
}

bool formatText(char* out, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(out, size, format, args);
  va_end(args);
  return written >= 0 && static_cast<size_t>(written) < size;
}
