#include "Place.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace gen {

namespace {

// What stands at path itself, a link not followed.
enum class Kind { Nothing, Link, Regular, Folder, Other };

Kind kindAt(const std::string& path) {
  if (platform::isLink(path.c_str())) return Kind::Link;
  switch (platform::pathKind(path.c_str())) {
    case platform::PATH_MISSING: return Kind::Nothing;
    case platform::PATH_REGULAR: return Kind::Regular;
    case platform::PATH_FOLDER: return Kind::Folder;
    case platform::PATH_SPECIAL: break;
  }
  return Kind::Other;
}

// The second line of a regular file, without its line end; false when the
// file cannot be read as one (only a regular file is opened, so a FIFO
// that took its place is never waited on).
bool secondLine(const std::string& path, std::string& line) {
  std::FILE* file = platform::openRegularFile(path.c_str(), 1023, nullptr);
  if (file == nullptr) return false;
  char text[1024];
  const size_t n = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  text[n] = '\0';
  const char* start = std::strchr(text, '\n');
  if (start == nullptr) return false;
  ++start;
  line.assign(start, std::strcspn(start, "\r\n"));
  return true;
}

std::string renameFailure(const std::string& from, const std::string& to) {
  return "cannot move " + from + " to " + to + ": " + std::strerror(errno);
}

}  // namespace

Existing examineTarget(const std::string& campaignFolder, const std::string& modFile, bool replace) {
  Existing result;
  const auto refuse = [&](const std::string& why) {
    result.mayReplace = false;
    result.refusal = why;
  };
  const std::string name = fs::path(campaignFolder).filename().string();
  const Kind out = kindAt(campaignFolder);
  bool ours = out == Kind::Nothing;
  if (out == Kind::Link) {
    if (!replace) refuse(campaignFolder + " is a link; --replace replaces the link (not what it points to)");
  } else if (out == Kind::Folder) {
    std::error_code ec;
    if (fs::is_empty(campaignFolder, ec) || kindAt(campaignFolder + "/" + kMarkFile) == Kind::Regular) {
      ours = true;
    } else if (kindAt(campaignFolder + "/LevelList.txt") == Kind::Nothing) {
      refuse(campaignFolder + " exists and is not a campaign; choose another folder");
      return result;
    } else if (!replace) {
      refuse(campaignFolder + " holds a campaign that korvane-gen did not write; --replace replaces it, and its "
                              "players' profiles then play the new one");
    }
  } else if (out != Kind::Nothing && !replace) {
    refuse(campaignFolder + " exists and is not a folder; --replace replaces it");
  }
  if (!result.mayReplace) return result;

  // A mod file naming this campaign is the one korvane-gen writes; one that
  // names another is an author's. Links and FIFOs are replaced unopened.
  const Kind mod = kindAt(modFile);
  if (mod == Kind::Folder) {
    refuse(modFile + " is a folder; choose another campaign folder");
  } else if (mod == Kind::Regular && !replace) {
    std::string folder;
    const bool named = secondLine(modFile, folder);
    if (!named || folder != "kvn-mission-extra/" + name || !ours)
      refuse(modFile + " is a mod that korvane-gen did not write; --replace replaces it");
  }
  return result;
}

std::string WorkFolder::make(const std::string& extra, const std::string& name) {
  std::string pattern = extra + "/." + name + ".gen-XXXXXX";
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  if (!platform::makeFreshFolder(path.data()))
    return "cannot make a work folder in " + extra + ": " + std::strerror(errno);
  root_ = path.data();
  game_ = root_ + "/game";
  const fs::path game = game_;
  std::error_code ec;
  fs::create_directories(game / "kvn-mission-extra", ec);
  if (ec) return "cannot make " + game_ + ": " + ec.message();
  const fs::path real = fs::path(extra).parent_path();
  for (const fs::directory_entry& entry : fs::directory_iterator(real, ec)) {
    const std::string item = entry.path().filename().string();
    if (item == "kvn-mission-extra" || item == "kvn-profiles" || item == "Korvane.log") continue;
    if (!platform::linkOrCopy(fs::absolute(entry.path()).string().c_str(), (game / item).string().c_str()))
      return "cannot link " + entry.path().string() + ": " + std::strerror(errno);
  }
  if (ec) return "cannot read the game folder " + real.string() + ": " + ec.message();
  campaign_ = (game / "kvn-mission-extra" / name).string();
  mod_ = campaign_ + ".mod";
  return "";
}

WorkFolder::~WorkFolder() { remove(); }

void WorkFolder::remove() {
  if (root_.empty()) return;
  // Links are taken away, never what they point to.
  platform::removeTree(root_.c_str());
  root_.clear();
}

std::string WorkFolder::moveIntoPlace(const std::string& campaignFolder, const std::string& modFile) {
  if (kindAt(campaignFolder) == Kind::Nothing) {
    if (rename(campaign_.c_str(), campaignFolder.c_str()) != 0) return renameFailure(campaign_, campaignFolder);
  } else if (!platform::exchangePaths(campaign_.c_str(), campaignFolder.c_str())) {
    // Without an exchange (a file system that lacks it) the old one goes
    // aside first; either way it ends in the work folder.
    const std::string aside = root_ + "/replaced";
    if (rename(campaignFolder.c_str(), aside.c_str()) != 0) return renameFailure(campaignFolder, aside);
    if (rename(campaign_.c_str(), campaignFolder.c_str()) != 0) return renameFailure(campaign_, campaignFolder);
  }
  if (rename(mod_.c_str(), modFile.c_str()) != 0) return renameFailure(mod_, modFile);
  platform::flushFolderToDisk(fs::path(campaignFolder).parent_path().string().c_str());
  return "";
}

}  // namespace gen
