// Folder listing by wildcard pattern ("dir/files/*.*", "kvn-skin/*.skin").
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/wildcard.h"

namespace platform {

int listFolder(const char* pattern, FolderEntry* entries, int capacity) {
  if (pattern == nullptr || entries == nullptr || capacity <= 0) return 0;

  const char* slash = std::strrchr(pattern, '/');
  const std::string folder = slash != nullptr ? std::string(pattern, slash - pattern) : ".";
  const char* namePattern = slash != nullptr ? slash + 1 : pattern;
  const std::string base = folder.empty() ? "/" : folder;

  DIR* dir = opendir(base.c_str());
  if (dir == nullptr) return 0;

  std::vector<FolderEntry> found;
  while (const dirent* d = readdir(dir)) {
    if (std::strlen(d->d_name) >= sizeof(FolderEntry::name)) continue;
    if (!wildcard::nameMatches(namePattern, d->d_name)) continue;
    FolderEntry e{};
    std::snprintf(e.name, sizeof e.name, "%s", d->d_name);
    const std::string full = base + "/" + d->d_name;
    struct stat info {};
    if (stat(full.c_str(), &info) == 0) {
      e.isFolder = S_ISDIR(info.st_mode) ? 1 : 0;
      e.size = e.isFolder ? 0 : static_cast<int64_t>(info.st_size);
    }
    found.push_back(e);
  }
  closedir(dir);

  std::sort(found.begin(), found.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  const int n = std::min(capacity, static_cast<int>(found.size()));
  for (int i = 0; i < n; ++i) entries[i] = found[static_cast<size_t>(i)];
  return n;
}

}  // namespace platform
