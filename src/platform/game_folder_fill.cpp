#include "platform/game_folder_fill.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/file_copy.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Whether the user folder's copy is the data's file as it was copied: a
// link there is never the same (it is replaced by a copy), nor a file whose
// size or time differ (copied again at the next start).
bool sameFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (os::linkAt(to) || !fs::is_regular_file(to, error)) return false;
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

std::string fillFolderFromData(const fs::path& data, const fs::path& user) {
  std::error_code error;
  fs::create_directories(user, error);
  std::error_code examined;
  if (error || !fs::is_directory(user, examined)) {
    return "cannot make the game folder " + os::shownName(user) + ": " +
           (error ? error.message() : std::string(std::strerror(ENOTDIR)));
  }
  std::string problem;
  fs::recursive_directory_iterator it(data, fs::directory_options::skip_permission_denied, error);
  if (error) return "cannot read the game data in " + os::shownName(data) + ": " + error.message();
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const fs::path relative = it->path().lexically_relative(data);
    const fs::path top = *relative.begin();
    const fs::path target = user / relative;
    std::error_code ignored;
    if (os::writtenByTheGame(top)) {
      if (it->is_directory(ignored)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ignored)) {
      // A link in the user folder where a data folder belongs is not
      // followed: the refresh would write wherever it points.
      if (os::linkAt(target)) {
        it.disable_recursion_pending();
        continue;
      }
      if (!fs::is_directory(target, ignored)) {
        std::error_code made;
        fs::create_directory(target, made);
        if (made) {
          problem = "cannot make the folder " + os::shownName(target) + ": " + made.message();
          break;
        }
      }
      continue;
    }
    if (!it->is_regular_file(ignored) || os::notCopied(relative)) continue;
    if (os::playersSetting(top)) {
      if (os::linkAt(target) || fs::exists(target, ignored)) continue;  // the player's from the first start on
    } else if (sameFile(it->path(), target)) {
      continue;
    }
    if (!copyFileIntoPlace(os::shownName(it->path()).c_str(), os::shownName(target).c_str(), &problem)) break;
  }
  if (error && problem.empty()) problem = "cannot read the game data in " + os::shownName(data) + ": " + error.message();
  return problem;
}

}  // namespace platform
