// korvane-check: checks a campaign folder, a mod file or a whole game folder
// the way the game will read it, and prints what an author should fix.
//
//   korvane-check FOLDER...        a campaign (with LevelList.txt), one
//                                  level folder, a mod file (.mod) or a
//                                  game folder
//   korvane-check --scramble WORD  the XEC form of a password for system.def
//
// Findings go to standard output, one a line, "path:line: error|warning:
// message" (line 0: the file as a whole). The exit status is 1 when there
// is an error, 2 for a usage mistake, 0 otherwise.
#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Checks.h"
#include "FileAccess.h"
#include "Report.h"
#include "engine/LogFile.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "world/gvTargetHost.h"

namespace fs = std::filesystem;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: korvane-check FOLDER...\n"
               "       korvane-check --scramble WORD\n"
               "FOLDER is a campaign folder (holding LevelList.txt), a level folder\n"
               "(holding targetlist.txt), a mod file (.mod) or a game folder.\n");
  return 2;
}

int scramble(const char* word) {
  char text[256];
  if (std::strlen(word) >= sizeof text) {
    std::fprintf(stderr, "korvane-check: the password is too long\n");
    return 1;
  }
  std::snprintf(text, sizeof text, "%s", word);
  scramblePassword(text);
  for (size_t i = 0; i < std::strlen(word); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= ' ' || c == 127) {
      std::fprintf(stderr, "korvane-check: '%c' scrambles to a blank or control character; choose another password\n",
                   word[i]);
      return 1;
    }
  }
  std::printf("XEC%s\n", text);
  return 0;
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Changes into folder and shows the paths found there under it.
bool enter(const fs::path& folder, const std::string& shownAs) {
  std::error_code ec;
  fs::current_path(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) {
    std::fprintf(stderr, "korvane-check: cannot enter %s\n", shownAs.c_str());
    return false;
  }
  check::setDisplayBase(shownAs);
  return true;
}

void checkGameFolder() {
  const std::string mission = check::checkSettings();
  if (check::isFolder(mission)) check::checkCampaign(mission);
  check::checkPlaylist();
  std::vector<std::string> mods, skins;
  for (const std::string& name : check::folderNames("kvn-mission-extra"))
    if (fs::path(name).extension() == ".mod") mods.push_back("kvn-mission-extra/" + name);
  for (const std::string& name : check::folderNames("kvn-skin"))
    if (fs::path(name).extension() == ".skin") skins.push_back("kvn-skin/" + name);
  std::sort(mods.begin(), mods.end());
  std::sort(skins.begin(), skins.end());
  for (const std::string& mod : mods) check::checkModFile(mod);
  for (const std::string& skin : skins) check::checkSkin(skin);
}

void checkOne(const std::string& argument, const fs::path& startFolder) {
  std::error_code ec;
  fs::current_path(startFolder, ec);
  const std::string given = withoutTrailingSlash(argument);
  const fs::path path(given);
  // The folder with no trailing slash, absolute and without "." or "..".
  const fs::path absolute = fs::path(withoutTrailingSlash(fs::absolute(path, ec).lexically_normal().string()));
  const auto has = [&](const char* name) { return check::exists((path / name).string()); };
  const check::Kind kind = check::kindOf(given);
  if (kind == check::Kind::Regular && path.extension() == ".mod") {
    // A mod's mission folder is a path from the game folder, the folder
    // above kvn-mission-extra.
    const fs::path modFolder = path.parent_path();
    const fs::path game = modFolder.parent_path();
    if (!enter(game, game.string())) return;
    check::checkModFile((modFolder.filename() / path.filename()).string());
  } else if (kind == check::Kind::Folder && has("LevelList.txt")) {
    const fs::path shownParent = path.parent_path();
    if (!enter(absolute.parent_path(), shownParent.string())) return;
    check::checkCampaign(absolute.filename().string());
  } else if (kind == check::Kind::Folder && has("targetlist.txt")) {
    // One level folder, checked as a level of the campaign around it.
    const fs::path campaign = absolute.parent_path();
    const fs::path shown = path.parent_path().parent_path();
    if (!enter(campaign.parent_path(), shown.string())) return;
    const std::string mission = campaign.filename().string();
    const std::string level = absolute.filename().string();
    check::checkLevel(mission, level, mission + "/" + level, 0);
  } else if (kind == check::Kind::Folder &&
             (check::isFolder((path / "kvn-mission").string()) || has("Korvane.ini") ||
              check::isFolder((path / "kvn-mission-extra").string()))) {
    if (!enter(path, given)) return;
    checkGameFolder();
  } else if (kind == check::Kind::Folder) {
    check::setDisplayBase("");
    check::error(given + "/LevelList.txt", 0, "the campaign has no LevelList.txt");
  } else {
    check::setDisplayBase("");
    check::error(given, 0, "not a campaign folder, a mod file or a game folder");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The game's readers log as they go; the checker keeps no log.
  LogFile::reopen(nullptr);
  headless::reset();

  if (argc < 2) return usage();
  if (std::strcmp(argv[1], "--scramble") == 0) return argc == 3 ? scramble(argv[2]) : usage();
  if (argv[1][0] == '-') return usage();

  std::error_code ec;
  const fs::path start = fs::current_path(ec);
  for (int i = 1; i < argc; ++i) checkOne(argv[i], start);
  std::fprintf(stderr, "korvane-check: %d error(s), %d warning(s)\n", check::errorCount(), check::warningCount());
  return check::errorCount() > 0 ? 1 : 0;
}
