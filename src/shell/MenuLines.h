// The entries and help lines of one list screen of the main menu.
#pragma once

#include "shell/TextCopy.h"

struct MenuLines {
  static constexpr int kCapacity = 6;
  int count = 0;
  char entries[kCapacity][160] = {};
  char help[kCapacity][300] = {};

  void clear() { count = 0; }

  // Appends one entry (ignored when the list is full).
  void add(const char* entry, const char* helpLine) {
    if (count >= kCapacity) return;
    copyText(entries[count], entry);
    copyText(help[count], helpLine);
    ++count;
  }

  // Pointer arrays for menuList.
  const char* const* entryList() {
    for (int i = 0; i < count; ++i) entryPointers[i] = entries[i];
    return entryPointers;
  }
  const char* const* helpList() {
    for (int i = 0; i < count; ++i) helpPointers[i] = help[i];
    return helpPointers;
  }

 private:
  const char* entryPointers[kCapacity] = {};
  const char* helpPointers[kCapacity] = {};
};
