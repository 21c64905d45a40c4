// Reading a folder's names on Windows (FindFirstFileExW); the pattern and
// the order are folder_pattern.cpp, so a pattern picks the same names as on
// Linux: case counts, and the short 8.3 names Windows also matches against
// its own wildcards play no part.
#include <windows.h>

#include <string>

#include "platform/folder_pattern.h"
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

namespace platform::os {

const char kFolderSeparators[] = "/\\";

int readFolder(const char* folder, FolderMatches* matches) {
  std::wstring wideBase;
  if (!wintext::widen(folder, &wideBase)) return 0;
  const std::wstring search = wideBase + L"\\*";
  WIN32_FIND_DATAW data{};
  const HANDLE find =
      FindFirstFileExW(search.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    std::string name;
    if (!wintext::narrow(data.cFileName, &name)) continue;
    FolderEntry* e = matches->take(name.c_str());
    if (e == nullptr) continue;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && name != "." && name != "..") {
      followLink(wideBase + L"\\" + data.cFileName, e);
    } else {
      e->isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
      e->size = e->isFolder ? 0 : (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return 1;
}

}  // namespace platform::os
