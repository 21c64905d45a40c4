#include "Place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What lstat says is at path: 0 nothing, else its st_mode.
mode_t kindAt(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// The second line of a regular file, without its line end; false when the
// file cannot be read as one (it is opened without following a link and
// without waiting on a FIFO that took its place).
bool secondLine(const std::string& path, std::string& line) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  char text[1024];
  ssize_t n = -1;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n < 0) return false;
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
  const mode_t out = kindAt(campaignFolder);
  bool ours = out == 0;
  if (S_ISLNK(out)) {
    if (!replace) refuse(campaignFolder + " is a link; --replace replaces the link (not what it points to)");
  } else if (S_ISDIR(out)) {
    std::error_code ec;
    if (fs::is_empty(campaignFolder, ec) || S_ISREG(kindAt(campaignFolder + "/" + kMarkFile))) {
      ours = true;
    } else if (kindAt(campaignFolder + "/LevelList.txt") == 0) {
      refuse(campaignFolder + " exists and is not a campaign; choose another folder");
      return result;
    } else if (!replace) {
      refuse(campaignFolder + " holds a campaign that korvane-gen did not write; --replace replaces it, and its "
                              "players' profiles then play the new one");
    }
  } else if (out != 0 && !replace) {
    refuse(campaignFolder + " exists and is not a folder; --replace replaces it");
  }
  if (!result.mayReplace) return result;

  // A mod file naming this campaign is the one korvane-gen writes; one that
  // names another is an author's. Links and FIFOs are replaced unopened.
  const mode_t mod = kindAt(modFile);
  if (S_ISDIR(mod)) {
    refuse(modFile + " is a folder; choose another campaign folder");
  } else if (S_ISREG(mod) && !replace) {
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
  if (mkdtemp(path.data()) == nullptr)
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
    std::error_code linkError;
    fs::create_symlink(fs::absolute(entry.path()), game / item, linkError);
    if (linkError) return "cannot link " + entry.path().string() + ": " + linkError.message();
  }
  if (ec) return "cannot read the game folder " + real.string() + ": " + ec.message();
  campaign_ = (game / "kvn-mission-extra" / name).string();
  mod_ = campaign_ + ".mod";
  return "";
}

WorkFolder::~WorkFolder() { remove(); }

void WorkFolder::remove() {
  if (root_.empty()) return;
  // remove_all takes links away, never what they point to.
  std::error_code ec;
  fs::remove_all(root_, ec);
  root_.clear();
}

std::string WorkFolder::moveIntoPlace(const std::string& campaignFolder, const std::string& modFile) {
  if (kindAt(campaignFolder) == 0) {
    if (rename(campaign_.c_str(), campaignFolder.c_str()) != 0) return renameFailure(campaign_, campaignFolder);
  } else if (renameat2(AT_FDCWD, campaign_.c_str(), AT_FDCWD, campaignFolder.c_str(), RENAME_EXCHANGE) != 0) {
    // Without an exchange (a file system that lacks it) the old one goes
    // aside first; either way it ends in the work folder.
    const std::string aside = root_ + "/replaced";
    if (rename(campaignFolder.c_str(), aside.c_str()) != 0) return renameFailure(campaignFolder, aside);
    if (rename(campaign_.c_str(), campaignFolder.c_str()) != 0) return renameFailure(campaign_, campaignFolder);
  }
  if (rename(mod_.c_str(), modFile.c_str()) != 0) return renameFailure(mod_, modFile);
  platform::flushFolderToDisk(fs::path(campaignFolder).parent_path().c_str());
  return "";
}

}  // namespace gen
