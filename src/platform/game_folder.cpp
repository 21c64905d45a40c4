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

#include "platform/game_folder_fill.h"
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

}  // namespace

namespace platform::os {

bool writtenByTheGame(const fs::path& topName) { return isWrittenByTheGame(topName.string()); }
bool playersSetting(const fs::path& topName) { return isPlayersSetting(topName.string()); }
bool notCopied(const fs::path& /*relative*/) { return false; }
bool linkAt(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}
std::string shownName(const fs::path& path) { return path.string(); }

}  // namespace platform::os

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
  const std::string problem = fillFolderFromData(dataFolder, userFolder);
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
