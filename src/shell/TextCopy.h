// Bounded copies into fixed text arrays: never past the array, always
// NUL-terminated, the rest of a longer text cut off.
#pragma once

#include <cstddef>

inline void copyText(char* to, size_t size, const char* from) {
  if (size == 0) return;
  size_t i = 0;
  for (; i + 1 < size && from[i] != '\0'; ++i) to[i] = from[i];
  to[i] = '\0';
}

template <size_t N>
void copyText(char (&to)[N], const char* from) {
  copyText(to, N, from);
}

// Appends from to the text already in to.
template <size_t N>
void appendText(char (&to)[N], const char* from) {
  size_t used = 0;
  while (used < N && to[used] != '\0') ++used;
  if (used < N) copyText(to + used, N - used, from);
}
