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

#include "platform/game_folder_fill.h"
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

bool isLinkAt(const fs::path& path) { return platform::isLink(utf8(path).c_str()) != 0; }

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

namespace platform::os {

bool writtenByTheGame(const fs::path& topName) { return isWrittenByTheGame(topName.wstring()); }
bool playersSetting(const fs::path& topName) { return isPlayersSetting(topName.wstring()); }
bool notCopied(const fs::path& relative) { return isProgram(relative); }
bool linkAt(const fs::path& path) { return isLinkAt(path); }
std::string shownName(const fs::path& path) { return utf8(path); }

}  // namespace platform::os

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
  const std::string problem = fillFolderFromData(data, user);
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
