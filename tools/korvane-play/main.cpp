// korvane-play: plays the game on the headless platform from scripts of
// timed steps and reports how every level ended. See README.md.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "Player.h"
#include "Script.h"
#include "engine/LogFile.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

#ifndef KORVANE_GAME_DIR
#define KORVANE_GAME_DIR "build/game"
#endif

namespace {

// The game writes "Korvane.log" into the working directory, opened at the
// log's first entry. So before anything else the tool moves
// into a fresh folder of its own: the log lands there, never in the folder
// the tool was started from, and that folder becomes the game's private
// copy of the game folder (see makeWorkFolder).
struct WorkFolder {
  fs::path startedIn;
  fs::path path;
  bool keep = false;

  WorkFolder() {
    std::error_code error;
    startedIn = fs::current_path(error);
    const fs::path base = fs::temp_directory_path(error);
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
      const fs::path candidate = base / ("korvane-play-" + std::to_string(random()));
      if (fs::create_directory(candidate, error)) path = candidate;
    }
    if (!path.empty()) fs::current_path(path, error);
  }
  // Every way out of the tool (errors included) takes the folder away again,
  // unless it is to be kept.
  ~WorkFolder() { removeFolder(); }

  void removeFolder() {
    if (path.empty() || keep) return;
    std::error_code error;
    LogFile::reopen(nullptr);
    fs::current_path(startedIn, error);
    fs::remove_all(path, error);
    path.clear();
  }
};

// Made before main, so that the log the game opens at its first entry is in
// the work folder.
WorkFolder gWork;

// The default game folder: for an installed tool the installed game's data,
// otherwise the build's.
std::string defaultGameFolder() {
  char program[4096];
  char installed[4096];
  if (platform::runningProgram(program, sizeof program) &&
      platform::installedDataFolder(program, installed, sizeof installed))
    return installed;
  return KORVANE_GAME_DIR;
}

void usage() {
  std::fprintf(stderr,
               "usage: korvane-play [options] SCRIPT...\n"
               "  Plays the game from a new player's start through the scripts, in order.\n"
               "  --game DIR       the game folder (default %s)\n"
               "  --mod FILE       choose the game mod kvn-mission-extra/FILE (e.g. tidewater.mod) first\n"
               "  --name NAME      the new player's login name (default walker)\n"
               "  --step MS        game time of one frame in milliseconds (default 20)\n"
               "  --key-ms MS      time from one typed key to the next, as a human types (default: one frame)\n"
               "  --margin S       a level whose trace countdown stops with less than S seconds left fails\n"
               "  --end-wait S     seconds the end of a level is awaited after its last step (default 60)\n"
               "  --in-place       play in the game folder itself (it gets the log and the profile)\n"
               "  --keep           keep the private work folder (the log and profiles) and print its path\n"
               "  --quiet          print only the level results\n"
               "  --frames DIR     save the screen as DIR/menu.ppm, DIR/<level>.ppm at a level's start\n"
               "                   and DIR/<level>-accomplished.ppm\n"
               "Exit status: 0 every level accomplished, 1 a level lost or not finished, 2 an error.\n",
               defaultGameFolder().c_str());
}

// Fills the work folder with links to everything in the game folder but
// what the game writes: the log, the sound settings (copied) and the
// player profiles (a folder of its own, empty).
bool makeWorkFolder(const fs::path& game, const fs::path& work) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(game, error)) {
    const std::string name = entry.path().filename().string();
    if (name == "Korvane.log" || name == "kvn-profiles") continue;
    if (name == "KorvaneSound.ini") {
      fs::copy_file(entry.path(), work / name, fs::copy_options::overwrite_existing, error);
    } else {
      fs::create_symlink(fs::absolute(entry.path()), work / name, error);
      // Where links cannot be made (Windows without the right to make
      // them), hard links of the files do, or else copies.
      if (error == std::errc::function_not_supported || error == std::errc::operation_not_permitted) {
        fs::copy(entry.path(), work / name, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
        if (error) {
          fs::remove_all(work / name, error);
          fs::copy(entry.path(), work / name, fs::copy_options::recursive, error);
        }
      }
    }
    if (error) {
      std::fprintf(stderr, "korvane-play: cannot link %s: %s\n", entry.path().string().c_str(),
                   error.message().c_str());
      return false;
    }
  }
  if (error) {
    std::fprintf(stderr, "korvane-play: cannot read the game folder %s: %s\n", game.string().c_str(),
                 error.message().c_str());
    return false;
  }
  fs::create_directory(work / "kvn-profiles", error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  PlayOptions options;
  std::string gameDir = defaultGameFolder();
  bool inPlace = false;
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--game" && hasValue)
      gameDir = argv[++i];
    else if (arg == "--mod" && hasValue)
      options.mod = argv[++i];
    else if (arg == "--name" && hasValue)
      options.name = argv[++i];
    else if (arg == "--step" && hasValue)
      options.stepMs = std::atoi(argv[++i]);
    else if (arg == "--key-ms" && hasValue) options.keyMs = std::atoi(argv[++i]);
    else if (arg == "--margin" && hasValue) options.marginSeconds = std::atof(argv[++i]);
    else if (arg == "--end-wait" && hasValue)
      options.endSeconds = std::atof(argv[++i]);
    else if (arg == "--in-place")
      inPlace = true;
    else if (arg == "--keep")
      gWork.keep = true;
    else if (arg == "--quiet")
      options.quiet = true;
    else if (arg == "--frames" && hasValue)
      options.framesDir = argv[++i];
    else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      usage();
      return PLAY_ERROR;
    } else {
      scripts.push_back(arg);
    }
  }
  if (scripts.empty()) {
    usage();
    return PLAY_ERROR;
  }
  if (options.stepMs < 1 || options.stepMs > 1000) {
    std::fprintf(stderr, "korvane-play: --step takes 1 to 1000 milliseconds\n");
    return PLAY_ERROR;
  }
  if (options.keyMs < 0 || options.keyMs > 10000) {
    std::fprintf(stderr, "korvane-play: --key-ms takes 0 to 10000 milliseconds\n");
    return PLAY_ERROR;
  }
  if (options.name.empty() || options.name.size() > 9) {
    std::fprintf(stderr, "korvane-play: --name takes 1 to 9 letters and digits\n");
    return PLAY_ERROR;
  }
  for (char c : options.name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      std::fprintf(stderr, "korvane-play: --name takes lower-case letters and digits only\n");
      return PLAY_ERROR;
    }
  }
  if (gWork.path.empty()) {
    std::fprintf(stderr, "korvane-play: cannot make a work folder in the temporary folder\n");
    return PLAY_ERROR;
  }

  // Paths on the command line are taken from where the tool was started,
  // and shown as they were given.
  std::vector<Step> steps;
  for (const std::string& script : scripts) {
    const fs::path path = fs::path(script).is_absolute() ? fs::path(script) : gWork.startedIn / script;
    const std::string error = readScriptFile(path.string(), steps, script);
    if (!error.empty()) {
      std::fprintf(stderr, "korvane-play: %s\n", error.c_str());
      return PLAY_ERROR;
    }
  }
  if (!options.framesDir.empty() && fs::path(options.framesDir).is_relative()) {
    options.framesDir = (gWork.startedIn / options.framesDir).string();
  }
  fs::path game = fs::path(gameDir).is_absolute() ? fs::path(gameDir) : gWork.startedIn / gameDir;
  std::error_code error;
  if (!fs::is_directory(game, error)) {
    std::fprintf(stderr, "korvane-play: no game folder %s\n", game.string().c_str());
    return PLAY_ERROR;
  }
  game = fs::canonical(game, error);

  if (inPlace) {
    gWork.keep = false;
    gWork.removeFolder();
    fs::current_path(game, error);
    LogFile::reopen("Korvane.log");
  } else if (!makeWorkFolder(game, gWork.path)) {
    return PLAY_ERROR;
  }

  Player player(options);
  const int status = player.run(steps);
  std::fflush(stdout);

  if (gWork.keep && !gWork.path.empty()) std::printf("work folder kept: %s\n", gWork.path.string().c_str());
  gWork.removeFolder();
  // The engine, its windows and the level are left to the process's end,
  // as the game leaves them.
  std::fflush(stdout);
  std::_Exit(status);
}
