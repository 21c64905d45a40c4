#include "platform/wildcard.h"

#include <cstring>

namespace wildcard {

namespace {

bool wildcardMatch(const char* pattern, const char* name) {
  const char* starPattern = nullptr;  // just after the last '*' seen
  const char* starName = nullptr;     // where that '*' started matching
  while (*name != '\0') {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || *pattern == *name) {
      ++pattern;
      ++name;
    } else if (starPattern != nullptr) {
      pattern = starPattern;  // let the last '*' swallow one more character
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

}  // namespace

bool nameMatches(const char* pattern, const char* name) {
  if (std::strcmp(pattern, "*.*") == 0) return true;
  return wildcardMatch(pattern, name);
}

}  // namespace wildcard
