/*
 * Both functions scan linearly from the oldest word, so insertion order decides which of several
 * matches wins.
 */
#include "console/WordList.h"

#include <cstdio>
#include <cstring>

void WordList::add(const char* word) {
  if (word == nullptr || count >= kCapacity) return;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(words[i], word) == 0) return;
  std::snprintf(words[count], kWordSize, "%s", word);
  ++count;
}

bool WordList::complete(const char* prefix, char* out) const {
  if (count == 0 || prefix == nullptr) return false;
  const size_t prefixLength = std::strlen(prefix);
  for (int i = 0; i < count; ++i) {
    // Comparing 0 characters always succeeds, so an empty prefix yields the first word.
    if (std::strncmp(words[i], prefix, prefixLength) == 0) {
      std::memcpy(out, words[i], std::strlen(words[i]) + 1);
      return true;
    }
  }
  return false;
}
