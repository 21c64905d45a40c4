// Where an installed game lives: its read-only data beside the program's
// folder (PREFIX/bin/korvane reads PREFIX/share/korvane), played from a
// folder of the player's own that is filled from that data.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// A folder holding the game's data: it has the campaign's level list.
bool isGameData(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "kvn-mission" / "LevelList.txt", error);
}

bool copyOut(const std::string& text, char* out, int capacity) {
  if (out == nullptr || capacity <= 0) return false;
  if (text.size() + 1 > static_cast<size_t>(capacity)) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

void say(char* why, int capacity, const std::string& text) {
  if (why == nullptr || capacity <= 0) return;
  std::snprintf(why, static_cast<size_t>(capacity), "%s", text.c_str());
}

// What the game writes (the profiles, the log, the window choice) never
// comes from an install; the settings an install brings are a new player's
// defaults, copied only when the player has none.
bool isWrittenByTheGame(const std::string& topName) {
  return topName == "kvn-profiles" || topName == "Korvane.log" || topName == platform::kWindowSettingsFile;
}
bool isPlayersSetting(const std::string& topName) {
  return topName == "Korvane.ini" || topName == "KorvaneSound.ini";
}

// Copies one data file into the user folder through a temporary file, so
// that a start broken off half-way never leaves half a file, and gives the
// copy the source's time: a file whose size or time differ from the
// install's is copied again at the next start.
bool copyFile(const fs::path& from, const fs::path& to, std::string* problem) {
  std::error_code error;
  const fs::path temporary = to.string() + ".part";
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::last_write_time(temporary, fs::last_write_time(from, error), error);
  if (!error) fs::rename(temporary, to, error);
  if (error) {
    fs::remove(temporary, error);
    *problem = "cannot copy " + from.string() + " to " + to.string();
    return false;
  }
  return true;
}

bool sameFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (!fs::is_regular_file(to, error)) return false;
  const auto fromSize = fs::file_size(from, error);
  if (error) return false;
  const auto toSize = fs::file_size(to, error);
  if (error || fromSize != toSize) return false;
  const auto fromTime = fs::last_write_time(from, error);
  if (error) return false;
  const auto toTime = fs::last_write_time(to, error);
  return !error && fromTime == toTime;
}

}  // namespace

namespace platform {

int installedDataFolder(const char* programPath, char* out, int capacity) {
  if (programPath == nullptr || programPath[0] == '\0') return 0;
  std::error_code error;
  const fs::path program = fs::canonical(programPath, error);
  if (error) return 0;
  const fs::path programFolder = program.parent_path();
  // A game folder of its own (build/game): it is played as it lies.
  if (isGameData(programFolder)) return 0;
  const fs::path data = programFolder.parent_path() / "share" / "korvane";
  if (!isGameData(data)) return 0;
  return copyOut(data.string(), out, capacity) ? 1 : 0;
}

int userGameFolder(const char* xdgDataHome, const char* home, char* out, int capacity) {
  // A relative XDG_DATA_HOME is to be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return copyOut((fs::path(xdgDataHome) / "korvane").string(), out, capacity) ? 1 : 0;
  }
  if (home == nullptr || home[0] != '/') return 0;
  return copyOut((fs::path(home) / ".local" / "share" / "korvane").string(), out, capacity) ? 1 : 0;
}

int fillUserGameFolder(const char* dataFolder, const char* userFolder, char* why, int whyCapacity) {
  std::error_code error;
  const fs::path data(dataFolder);
  const fs::path user(userFolder);
  fs::create_directories(user, error);
  if (!fs::is_directory(user, error)) {
    say(why, whyCapacity, "cannot make the game folder " + user.string());
    return 0;
  }
  std::string problem;
  fs::recursive_directory_iterator it(data, fs::directory_options::skip_permission_denied, error);
  if (error) {
    say(why, whyCapacity, "cannot read the game data in " + data.string());
    return 0;
  }
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const fs::path relative = it->path().lexically_relative(data);
    const std::string top = relative.begin()->string();
    const fs::path target = user / relative;
    std::error_code ignored;
    if (isWrittenByTheGame(top)) {
      if (it->is_directory(ignored)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ignored)) {
      fs::create_directories(target, ignored);
      continue;
    }
    if (!it->is_regular_file(ignored)) continue;
    if (isPlayersSetting(top)) {
      if (fs::exists(target, ignored)) continue;  // the player's from the first start on
    } else if (sameFile(it->path(), target)) {
      continue;
    }
    if (!copyFile(it->path(), target, &problem)) break;
  }
  if (error && problem.empty()) problem = "cannot read the game data in " + data.string();
  if (!problem.empty()) {
    say(why, whyCapacity, problem);
    return 0;
  }
  return 1;
}

int enterUserGameFolder(char* folder, int folderCapacity, char* why, int whyCapacity) {
  char data[4096];
  char programPath[4096];
  const ssize_t length = ::readlink("/proc/self/exe", programPath, sizeof programPath - 1);
  if (length <= 0) return 0;
  programPath[length] = '\0';
  if (!installedDataFolder(programPath, data, sizeof data)) return 0;
  char user[4096];
  if (!userGameFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), user, sizeof user)) {
    say(why, whyCapacity, "neither XDG_DATA_HOME nor HOME names a folder for the player's game");
    return -1;
  }
  if (!fillUserGameFolder(data, user, why, whyCapacity)) return -1;
  if (::chdir(user) != 0) {
    say(why, whyCapacity, std::string("cannot enter the game folder ") + user);
    return -1;
  }
  copyOut(user, folder, folderCapacity);
  return 1;
}

}  // namespace platform
