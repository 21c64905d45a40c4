#include "Report.h"

#include <cstdarg>
#include <cstdio>

namespace check {

namespace {
std::string gBase;
int gErrors = 0;
int gWarnings = 0;

void emit(const char* kind, const std::string& path, int line, const char* format, va_list args) {
  char message[2048];
  std::vsnprintf(message, sizeof message, format, args);
  std::printf("%s:%d: %s: %s\n", displayPath(path).c_str(), line, kind, message);
  std::fflush(stdout);
}
}  // namespace

void setDisplayBase(const std::string& base) { gBase = base; }

std::string displayPath(const std::string& path) {
  if (gBase.empty() || gBase == ".") return path;
  if (gBase.back() == '/') return gBase + path;
  return gBase + "/" + path;
}

void error(const std::string& path, int line, const char* format, ...) {
  ++gErrors;
  va_list args;
  va_start(args, format);
  emit("error", path, line, format, args);
  va_end(args);
}

void warning(const std::string& path, int line, const char* format, ...) {
  ++gWarnings;
  va_list args;
  va_start(args, format);
  emit("warning", path, line, format, args);
  va_end(args);
}

int errorCount() { return gErrors; }
int warningCount() { return gWarnings; }
void resetReport() { gErrors = gWarnings = 0; }

}  // namespace check
