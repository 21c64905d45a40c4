// The system's part of listing a folder by a wildcard pattern. What every
// system shares (the pattern split into folder and name, which names are
// kept, their order) is folder_pattern.cpp; each back end
// (folder_listing.cpp, windows/windows_folder_listing.cpp) only reads a
// folder's names and tells what each one is. Only the files of platform/
// include this header.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace platform {

// The names a listing keeps, gathered while a back end reads the folder.
class FolderMatches {
 public:
  explicit FolderMatches(const char* namePattern) : namePattern_(namePattern) {}
  // The entry for name, its name filled in, for the back end to fill the
  // rest (isFolder and size are 0 until then) before the next take; null
  // when the pattern does not take the name or it does not fit an entry.
  FolderEntry* take(const char* name);
  // The entries kept, sorted by name (byte order), at most capacity.
  int copySorted(FolderEntry* entries, int capacity);

 private:
  const char* namePattern_;
  std::vector<FolderEntry> found_;
};

namespace os {

// The characters that end a folder's name in a pattern.
extern const char kFolderSeparators[];

// Reads every name in folder (what the system gives, "." and ".."
// included) and offers each to matches. 0 when the folder cannot be read.
int readFolder(const char* folder, FolderMatches* matches);

}  // namespace os

}  // namespace platform
