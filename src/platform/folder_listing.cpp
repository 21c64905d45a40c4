// Reading a folder's names on Linux (and in the browser's file system); the
// pattern and the order are folder_pattern.cpp. An entry counts as what it
// leads to (stat), a link to a folder as a folder.
#include <dirent.h>
#include <sys/stat.h>

#include <string>

#include "platform/folder_pattern.h"

namespace platform::os {

const char kFolderSeparators[] = "/";

int readFolder(const char* folder, FolderMatches* matches) {
  DIR* dir = opendir(folder);
  if (dir == nullptr) return 0;
  while (const dirent* d = readdir(dir)) {
    FolderEntry* e = matches->take(d->d_name);
    if (e == nullptr) continue;
    const std::string full = std::string(folder) + "/" + d->d_name;
    struct stat info {};
    if (stat(full.c_str(), &info) == 0) {
      e->isFolder = S_ISDIR(info.st_mode) ? 1 : 0;
      e->size = e->isFolder ? 0 : static_cast<int64_t>(info.st_size);
    }
  }
  closedir(dir);
  return 1;
}

}  // namespace platform::os
