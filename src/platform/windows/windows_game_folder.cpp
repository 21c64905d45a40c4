// Where the game lives on Windows: the folder it was unzipped into holds the
// programs and the game's data. The game plays in that folder when it can
// write there; otherwise (unzipped under Program Files, say) it plays in
// %LOCALAPPDATA%\Korvane, filled from the program's folder at every start as
// the Linux install fills the player's folder from share/korvane: files
// missing there or different from the program folder's are copied, the
// player's own files (the profiles, the .ini files, the log) only when
// missing, never replaced. The programs themselves stay where they are.
#include <errno.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_copy.h"
#include "platform/platform.h"
#include "platform/reason_text.h"
#include "platform/windows/windows_calls.h"
#include "platform/windows/windows_text.h"

namespace fs = std::filesystem;

namespace {

bool isGameData(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / L"kvn-mission" / L"LevelList.txt", error);
}

std::string utf8(const fs::path& path) {
  std::string out;
  wintext::narrow(path.wstring().c_str(), &out);
  return out;
}

bool toPath(const char* utf8Name, fs::path* out) {
  std::wstring wide;
  if (!wincall::widePath(utf8Name, &wide)) return false;
  *out = fs::path(wide);
  return true;
}

using platformtext::copyOut;
using platformtext::say;

// Names compare without regard to case, as the file system does.
bool sameName(const std::wstring& a, const wchar_t* b) {
  return CompareStringOrdinal(a.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

bool isWrittenByTheGame(const std::wstring& topName) {
  std::wstring windowFile;
  wintext::widen(platform::kWindowSettingsFile, &windowFile);
  return sameName(topName, L"kvn-profiles") || sameName(topName, L"Korvane.log") ||
         sameName(topName, windowFile.c_str());
}
bool isPlayersSetting(const std::wstring& topName) {
  return sameName(topName, L"Korvane.ini") || sameName(topName, L"KorvaneSound.ini");
}
// The programs and their libraries are run from the program's folder.
bool isProgram(const fs::path& file) {
  const std::wstring extension = file.extension().wstring();
  return sameName(extension, L".exe") || sameName(extension, L".dll");
}

std::string reasonOf(int error) { return std::strerror(error != 0 ? error : EIO); }

// Copies one data file into the user folder through a fresh temporary file
// (never one planted at its name), so that a start broken off half-way
// never leaves half a file, and gives the copy the source's time: a file
// whose size or time differ from the program folder's is copied again at
// the next start. The rename replaces whatever stood at the target, a link
// included.
bool copyFile(const fs::path& from, const fs::path& to, std::string* problem) {
  return platform::copyFileIntoPlace(utf8(from).c_str(), utf8(to).c_str(), problem);
}

bool isLinkAt(const fs::path& path) { return platform::isLink(utf8(path).c_str()) != 0; }

// Whether the user folder's copy is the program folder's file as it was
// copied: a link there is never the same (it is replaced by a copy).
bool sameFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (isLinkAt(to) || !fs::is_regular_file(to, error)) return false;
  const auto fromSize = fs::file_size(from, error);
  if (error) return false;
  const auto toSize = fs::file_size(to, error);
  if (error || fromSize != toSize) return false;
  const auto fromTime = fs::last_write_time(from, error);
  if (error) return false;
  const auto toTime = fs::last_write_time(to, error);
  return !error && fromTime == toTime;
}

// Whether the game may write into folder: a file of its own made there and
// removed again at once.
bool canWriteIn(const fs::path& folder) {
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], L"korvane-write-test-%lu.tmp", GetCurrentProcessId());
  const fs::path probe = folder / name;
  const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

}  // namespace

namespace platform {

// On Windows the installed data is the program's own folder, whenever it
// holds the game's data.
int installedDataFolder(const char* programPath, char* out, int capacity) {
  fs::path program;
  if (!toPath(programPath, &program)) return 0;
  std::error_code error;
  const fs::path absolute = fs::absolute(program, error);
  if (error) return 0;
  const fs::path folder = absolute.parent_path();
  if (!isGameData(folder)) return 0;
  return copyOut(utf8(folder), out, capacity) ? 1 : 0;
}

// On Windows the first value is %LOCALAPPDATA% (the second is not used).
int userGameFolder(const char* localAppData, const char* /*home*/, char* out, int capacity) {
  fs::path base;
  if (!toPath(localAppData, &base) || !base.is_absolute()) return 0;
  return copyOut(utf8(base / L"Korvane"), out, capacity) ? 1 : 0;
}

int fillUserGameFolder(const char* dataFolder, const char* userFolder, char* why, int whyCapacity) {
  fs::path data;
  fs::path user;
  if (!toPath(dataFolder, &data) || !toPath(userFolder, &user)) {
    say(why, whyCapacity, "a folder name that is not UTF-8");
    return 0;
  }
  std::error_code error;
  fs::create_directories(user, error);
  std::error_code examined;
  if (error || !fs::is_directory(user, examined)) {
    say(why, whyCapacity,
        "cannot make the game folder " + utf8(user) + ": " + (error ? error.message() : reasonOf(ENOTDIR)));
    return 0;
  }
  std::string problem;
  fs::recursive_directory_iterator it(data, fs::directory_options::skip_permission_denied, error);
  if (error) {
    say(why, whyCapacity, "cannot read the game data in " + utf8(data) + ": " + error.message());
    return 0;
  }
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const fs::path relative = it->path().lexically_relative(data);
    const std::wstring top = relative.begin()->wstring();
    const fs::path target = user / relative;
    std::error_code ignored;
    if (isWrittenByTheGame(top)) {
      if (it->is_directory(ignored)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ignored)) {
      // A link or junction in the user folder where a data folder belongs
      // is not followed: the refresh would write wherever it points.
      if (isLinkAt(target)) {
        it.disable_recursion_pending();
        continue;
      }
      if (!fs::is_directory(target, ignored)) {
        std::error_code made;
        fs::create_directory(target, made);
        if (made) {
          problem = "cannot make the folder " + utf8(target) + ": " + made.message();
          break;
        }
      }
      continue;
    }
    if (!it->is_regular_file(ignored) || isProgram(relative)) continue;
    if (isPlayersSetting(top)) {
      if (isLinkAt(target) || fs::exists(target, ignored)) continue;  // the player's from the first start on
    } else if (sameFile(it->path(), target)) {
      continue;
    }
    if (!copyFile(it->path(), target, &problem)) break;
  }
  if (error && problem.empty()) problem = "cannot read the game data in " + utf8(data) + ": " + error.message();
  if (!problem.empty()) {
    say(why, whyCapacity, problem);
    return 0;
  }
  return 1;
}

int enterUserGameFolder(char* folder, int folderCapacity, char* why, int whyCapacity) {
  const std::wstring programFolder = wintext::programFolder();
  if (programFolder.empty() || !isGameData(fs::path(programFolder))) return 0;
  fs::path playIn(programFolder);
  if (!canWriteIn(playIn)) {
    wchar_t localAppData[32768];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, 32768);
    std::string base;
    if (length == 0 || length >= 32768 || !wintext::narrow(localAppData, &base)) {
      say(why, whyCapacity, "LOCALAPPDATA names no folder for the player's game");
      return -1;
    }
    char user[4096];
    if (!userGameFolder(base.c_str(), nullptr, user, sizeof user)) {
      say(why, whyCapacity, "LOCALAPPDATA names no folder for the player's game");
      return -1;
    }
    if (!fillUserGameFolder(utf8(playIn).c_str(), user, why, whyCapacity)) return -1;
    toPath(user, &playIn);
  }
  if (!SetCurrentDirectoryW(playIn.c_str())) {
    say(why, whyCapacity, "cannot enter the game folder " + utf8(playIn));
    return -1;
  }
  copyOut(utf8(playIn), folder, folderCapacity);
  return 1;
}

}  // namespace platform
