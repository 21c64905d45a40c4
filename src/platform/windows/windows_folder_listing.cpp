// Folder listing by wildcard pattern on Windows ("dir/files/*.*",
// "kvn-skin/*.skin"). The system lists every name (FindFirstFileExW) and
// the game's own matcher picks them, so a pattern picks the same names as
// on Linux: case counts, and the short 8.3 names Windows also matches
// against its own wildcards play no part.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/wildcard.h"
#include "platform/windows/windows_text.h"

namespace {

// A link or junction counts as what it leads to, as stat() sees it on Linux.
void followLink(const std::wstring& full, platform::FolderEntry* entry) {
  const HANDLE handle = CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    entry->isFolder = 0;
    entry->size = 0;
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info)) {
    entry->isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
    entry->size = entry->isFolder ? 0 : (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  }
  CloseHandle(handle);
}

}  // namespace

namespace platform {

int listFolder(const char* pattern, FolderEntry* entries, int capacity) {
  if (pattern == nullptr || entries == nullptr || capacity <= 0) return 0;

  const char* slash = std::strrchr(pattern, '/');
  const char* backslash = std::strrchr(pattern, '\\');
  if (backslash != nullptr && (slash == nullptr || backslash > slash)) slash = backslash;
  const std::string folder = slash != nullptr ? std::string(pattern, slash - pattern) : ".";
  const char* namePattern = slash != nullptr ? slash + 1 : pattern;
  const std::string base = folder.empty() ? "/" : folder;

  std::wstring wideBase;
  if (!wintext::widen(base.c_str(), &wideBase)) return 0;
  const std::wstring search = wideBase + L"\\*";
  WIN32_FIND_DATAW data{};
  const HANDLE find =
      FindFirstFileExW(search.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;

  std::vector<FolderEntry> found;
  do {
    std::string name;
    if (!wintext::narrow(data.cFileName, &name)) continue;
    if (name.size() >= sizeof(FolderEntry::name)) continue;
    if (!wildcard::nameMatches(namePattern, name.c_str())) continue;
    FolderEntry e{};
    std::snprintf(e.name, sizeof e.name, "%s", name.c_str());
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && name != "." && name != "..") {
      followLink(wideBase + L"\\" + data.cFileName, &e);
    } else {
      e.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
      e.size = e.isFolder ? 0 : (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    found.push_back(e);
  } while (FindNextFileW(find, &data));
  FindClose(find);

  std::sort(found.begin(), found.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  const int n = std::min(capacity, static_cast<int>(found.size()));
  for (int i = 0; i < n; ++i) entries[i] = found[static_cast<size_t>(i)];
  return n;
}

}  // namespace platform
