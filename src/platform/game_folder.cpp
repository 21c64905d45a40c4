// Where an installed game lives: its read-only data beside the program's
// folder (PREFIX/bin/korvane reads PREFIX/share/korvane), played from a
// folder of the player's own that is filled from that data.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_copy.h"
#include "platform/platform.h"
#include "platform/reason_text.h"

namespace fs = std::filesystem;

namespace {

// A folder holding the game's data: it has the campaign's level list.
bool isGameData(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "kvn-mission" / "LevelList.txt", error);
}

using platformtext::copyOut;
using platformtext::say;

// What the game writes (the profiles, the log, the window choice) never
// comes from an install; the settings an install brings are a new player's
// defaults, copied only when the player has none.
bool isWrittenByTheGame(const std::string& topName) {
  return topName == "kvn-profiles" || topName == "Korvane.log" || topName == platform::kWindowSettingsFile;
}
bool isPlayersSetting(const std::string& topName) {
  return topName == "Korvane.ini" || topName == "KorvaneSound.ini";
}

std::string reasonOf(int error) { return std::strerror(error != 0 ? error : EIO); }

// Copies one data file into the user folder through a fresh temporary file
// (never one planted at its name), so that a start broken off half-way
// never leaves half a file, and gives the copy the source's time: a file
// whose size or time differ from the install's is copied again at the next
// start. The rename replaces whatever stood at the target, a link included.
bool copyFile(const fs::path& from, const fs::path& to, std::string* problem) {
  return platform::copyFileIntoPlace(from.c_str(), to.c_str(), problem);
}

// Whether the user folder's copy is the install's file as it was copied: a
// link there is never the same (it is replaced by a copy).
bool sameFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(to, error))) return false;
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
  std::error_code examined;
  if (error || !fs::is_directory(user, examined)) {
    say(why, whyCapacity,
        "cannot make the game folder " + user.string() + ": " + (error ? error.message() : reasonOf(ENOTDIR)));
    return 0;
  }
  std::string problem;
  fs::recursive_directory_iterator it(data, fs::directory_options::skip_permission_denied, error);
  if (error) {
    say(why, whyCapacity, "cannot read the game data in " + data.string() + ": " + error.message());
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
      // A link in the user folder where a data folder belongs is not
      // followed: the refresh would write wherever it points.
      const fs::file_status there = fs::symlink_status(target, ignored);
      if (fs::is_symlink(there)) {
        it.disable_recursion_pending();
        continue;
      }
      if (!fs::is_directory(there)) {
        std::error_code made;
        fs::create_directory(target, made);
        if (made) {
          problem = "cannot make the folder " + target.string() + ": " + made.message();
          break;
        }
      }
      continue;
    }
    if (!it->is_regular_file(ignored)) continue;
    if (isPlayersSetting(top)) {
      if (fs::exists(fs::symlink_status(target, ignored))) continue;  // the player's from the first start on
    } else if (sameFile(it->path(), target)) {
      continue;
    }
    if (!copyFile(it->path(), target, &problem)) break;
  }
  if (error && problem.empty()) problem = "cannot read the game data in " + data.string() + ": " + error.message();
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
    say(why, whyCapacity, std::string("cannot enter the game folder ") + user + ": " + reasonOf(errno));
    return -1;
  }
  copyOut(user, folder, folderCapacity);
  return 1;
}

}  // namespace platform
