// One completion list of the command line: words kept in the order they
// were added, without duplicates, at most 200 of them.
#pragma once

#include <cstdint>

class WordList {
 public:
  static constexpr int kCapacity = 200;
  static constexpr int kWordSize = 1024;  // 1023 characters and the end

  // Stores a copy of word unless the list is full or already holds it
  // (exact, case-sensitive). A longer word is cut to 1023 characters.
  void add(const char* word);

  // Copies the first stored word that begins with prefix (case-sensitive)
  // into out (kWordSize bytes) and returns true; returns false and leaves
  // out alone when none does.
  bool complete(const char* prefix, char* out) const;

  void clear() { count = 0; }

  // Adds the name of each of the first count file records, in their order.
  template <typename File>
  void addNames(const File* files, int32_t count) {
    for (int32_t i = 0; i < count; ++i) add(files[i].name);
  }

  char words[kCapacity][kWordSize] = {};
  int32_t count = 0;
};
