#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/GameClock.h"
#include "engine/LogFile.h"
#include "platform/headless/headless.h"

namespace fs = std::filesystem;

namespace {

// The readers log as they go: the text is still formatted (so a bad format
// shows) but written nowhere, and no "Korvane.log" appears where a target
// runs. The log has no objects to wait for, so a plain static will do.
struct NoLog {
  NoLog() { LogFile::reopen(nullptr); }
};
NoLog gNoLog;

std::string gFolder;

void removeFolder() {
  std::error_code ec;
  if (!gFolder.empty()) fs::remove_all(gFolder, ec);
}

}  // namespace

namespace fuzz {

const std::string& folder() {
  if (gFolder.empty()) {
    // A memory file system when there is one: the targets rewrite a file
    // for every input, which a disk's journal makes slow.
    char shm[] = "/dev/shm/kvfuzz-XXXXXX";
    char tmp[] = "/tmp/kvfuzz-XXXXXX";
    if (mkdtemp(shm) != nullptr) {
      gFolder = shm;
    } else if (mkdtemp(tmp) != nullptr) {
      gFolder = tmp;
    } else {
      std::abort();
    }
    std::atexit(removeFolder);
  }
  return gFolder;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  const fs::path full = path.empty() || path[0] != '/' ? fs::path(folder()) / path : fs::path(path);
  std::error_code ec;
  fs::create_directories(full.parent_path(), ec);
  FILE* f = std::fopen(full.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

bool writeText(const std::string& path, const char* text) {
  return writeFile(path, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

void startClock() {
  headless::setClockMs(0);
  gClock.timeBase = 0;
}

void enterFolder() {
  std::error_code ec;
  fs::current_path(folder(), ec);
  if (ec) std::abort();
}

}  // namespace fuzz
