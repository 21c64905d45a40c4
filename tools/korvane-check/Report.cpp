#include "Report.h"

#include <cstdarg>
#include <cstdio>
#include <set>

namespace check {

namespace {
std::string gBase;
int gErrors = 0;
int gWarnings = 0;

std::set<std::string> gShown;

// Names and texts in a finding come from level files: a control byte there
// (an escape sequence in a host name) must not reach the terminal, and a
// byte outside ASCII may start one. Such bytes are shown as \xNN.
std::string printable(const char* text) {
  std::string shown;
  for (const char* c = text; *c != '\0'; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += *c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  return shown;
}

// Prints the finding unless the very same one was printed already (two
// checks may meet the same unreadable file); true when printed.
bool emit(const char* kind, const std::string& path, int line, const char* format, va_list args) {
  char message[2048];
  std::vsnprintf(message, sizeof message, format, args);
  char text[4096];
  std::snprintf(text, sizeof text, "%s:%d: %s: %s", displayPath(path).c_str(), line, kind, message);
  const std::string shown = printable(text);
  if (!gShown.insert(shown).second) return false;
  std::printf("%s\n", shown.c_str());
  std::fflush(stdout);
  return true;
}
}  // namespace

void setDisplayBase(const std::string& base) { gBase = base; }

std::string displayPath(const std::string& path) {
  if (gBase.empty() || gBase == ".") return path;
  // Base "/" and path "a.txt" give "/a.txt"; base "levels" gives "levels/a.txt".
  if (gBase.back() == '/') return gBase + path;
  return gBase + "/" + path;
}

void error(const std::string& path, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (emit("error", path, line, format, args)) ++gErrors;
  va_end(args);
}

void warning(const std::string& path, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (emit("warning", path, line, format, args)) ++gWarnings;
  va_end(args);
}

int errorCount() { return gErrors; }
int warningCount() { return gWarnings; }
void resetReport() {
  gErrors = gWarnings = 0;
  gShown.clear();
}

}  // namespace check
