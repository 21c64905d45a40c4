// Folder listing by wildcard pattern ("dir/files/*.*", "kvn-skin/*.skin"):
// the system lists every name (folder_pattern.h) and the game's own
// matcher picks them, so a pattern picks the same names on every system.
#include "platform/folder_pattern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/wildcard.h"

namespace platform {

FolderEntry* FolderMatches::take(const char* name) {
  if (std::strlen(name) >= sizeof(FolderEntry::name)) return nullptr;
  if (!wildcard::nameMatches(namePattern_, name)) return nullptr;
  FolderEntry e{};
  std::snprintf(e.name, sizeof e.name, "%s", name);
  found_.push_back(e);
  return &found_.back();
}

int FolderMatches::copySorted(FolderEntry* entries, int capacity) {
  std::sort(found_.begin(), found_.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  const int n = std::min(capacity, static_cast<int>(found_.size()));
  for (int i = 0; i < n; ++i) entries[i] = found_[static_cast<size_t>(i)];
  return n;
}

int listFolder(const char* pattern, FolderEntry* entries, int capacity) {
  if (pattern == nullptr || entries == nullptr || capacity <= 0) return 0;

  const char* slash = nullptr;
  for (const char* c = pattern; *c != '\0'; ++c) {
    if (std::strchr(os::kFolderSeparators, *c) != nullptr) slash = c;
  }
  const std::string folder = slash != nullptr ? std::string(pattern, slash - pattern) : ".";
  const char* namePattern = slash != nullptr ? slash + 1 : pattern;
  const std::string base = folder.empty() ? "/" : folder;

  FolderMatches matches(namePattern);
  if (!os::readFolder(base.c_str(), &matches)) return 0;
  return matches.copySorted(entries, capacity);
}

}  // namespace platform
