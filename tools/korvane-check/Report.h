// What the checker found: one line per finding, "path:line: error|warning:
// message", in the order found. Paths are shown as the author named them.
#pragma once

#include <string>

namespace check {

// The folder that paths found inside the working directory are shown
// under ("" = shown as they are). The checker changes into the folder
// above the one it checks, so that the game's readers find their files.
void setDisplayBase(const std::string& base);
std::string displayPath(const std::string& path);

// The format checks of the C library in use (mingw-w64 names its C99 one).
#if defined(__MINGW_PRINTF_FORMAT)
#define KORVANE_CHECK_PRINTF __MINGW_PRINTF_FORMAT
#else
#define KORVANE_CHECK_PRINTF printf
#endif
void error(const std::string& path, int line, const char* format, ...) __attribute__((format(KORVANE_CHECK_PRINTF, 3, 4)));
void warning(const std::string& path, int line, const char* format, ...) __attribute__((format(KORVANE_CHECK_PRINTF, 3, 4)));

int errorCount();
int warningCount();
void resetReport();

}  // namespace check
