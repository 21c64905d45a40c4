// Reading game files safely on Windows: regular files on a disk only (never
// a device such as CON, NUL or COM1, a pipe or a console), and a cap on how
// much of a file a reader can ever see. Links and junctions are followed, as
// on Linux; whether the place they lead to lies inside a level's folder is
// pathInsideFolder's question.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/platform.h"
#include "platform/windows/windows_calls.h"
#include "platform/windows/windows_text.h"

namespace {

// The names Windows gives to devices in every folder ("NUL", "nul.txt",
// "COM1 .log"): opening one opens the device.
bool isDeviceName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  std::wstring base = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = base.find(L'.');
  if (dot != std::wstring::npos) base.resize(dot);
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (wchar_t& c : base) c = static_cast<wchar_t>(std::towupper(c));
  if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" ||
      base == L"CONOUT$" || base == L"CLOCK$") {
    return true;
  }
  if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0)) {
    const wchar_t digit = base[3];
    // The superscript digits count too.
    return (digit >= L'0' && digit <= L'9') || digit == 0x00B9 || digit == 0x00B2 || digit == 0x00B3;
  }
  return false;
}

// "\\.\COM1", "\\?\GLOBALROOT\Device\...", "\??\": the system's device
// namespaces, never a game file.
bool isDevicePath(const std::wstring& path) {
  if (path.size() >= 4 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/') &&
      (path[2] == L'.' || path[2] == L'?') && (path[3] == L'\\' || path[3] == L'/')) {
    return true;
  }
  return path.size() >= 4 && path.compare(0, 4, L"\\??\\") == 0;
}

// Opens path for the question asked (access 0: attributes only) without
// ever opening a device by name. Folders open too (backup semantics).
HANDLE openExisting(const char* path, DWORD access, DWORD flags) {
  std::wstring wide;
  if (!wincall::widePath(path, &wide)) return INVALID_HANDLE_VALUE;
  if (isDevicePath(wide) || isDeviceName(wide)) {
    SetLastError(ERROR_BAD_DEVICE);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

platform::PathKind kindOfHandle(HANDLE handle, int64_t* size) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return platform::PATH_SPECIAL;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return platform::PATH_MISSING;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return platform::PATH_FOLDER;
  if (size != nullptr) *size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return platform::PATH_REGULAR;
}

void report(platform::OpenProblem* problem, platform::OpenProblem value) {
  if (problem != nullptr) *problem = value;
}

// The final path of an open file or folder ("\\?\C:\games\korvane\..."),
// every link resolved.
bool finalPath(HANDLE handle, std::wstring* out) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD got = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (got == 0) return false;
    if (got < buffer.size()) {
      buffer.resize(got);
      *out = buffer;
      return true;
    }
    buffer.resize(got + 1);
  }
  return false;
}

bool resolve(const char* path, std::wstring* out) {
  const HANDLE handle = openExisting(path, 0, 0);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool ok = finalPath(handle, out);
  CloseHandle(handle);
  return ok;
}

// Whether resolvedPath lies below resolvedFolder (both final paths).
int insideResolved(const std::wstring& resolvedPath, std::wstring resolvedFolder) {
  while (!resolvedFolder.empty() && resolvedFolder.back() == L'\\') resolvedFolder.pop_back();
  const size_t length = resolvedFolder.size();
  if (resolvedPath.size() <= length + 1) return 0;
  // Names compare as the file system does: without regard to case.
  if (CompareStringOrdinal(resolvedPath.c_str(), static_cast<int>(length), resolvedFolder.c_str(),
                           static_cast<int>(length), TRUE) != CSTR_EQUAL) {
    return 0;
  }
  return resolvedPath[length] == L'\\' ? 1 : 0;
}

// The first size bytes of the open file in a stream of their own: a
// temporary file that the system deletes when the stream is closed (and
// keeps in memory where it can). Windows has no memory streams.
std::FILE* copyIntoTemporary(HANDLE from, int64_t size) {
  static std::atomic<unsigned> counter{0};
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return nullptr;
  HANDLE to = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 16 && to == INVALID_HANDLE_VALUE; ++attempt) {
    wchar_t name[MAX_PATH + 64];
    std::swprintf(name, sizeof name / sizeof name[0], L"%lskorvane-%lu-%u.read", folder, GetCurrentProcessId(),
                  counter.fetch_add(1));
    to = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (to == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return nullptr;
  }
  if (to == INVALID_HANDLE_VALUE) return nullptr;
  char chunk[65536];
  int64_t left = size;
  while (left > 0) {
    const DWORD want = static_cast<DWORD>(left < static_cast<int64_t>(sizeof chunk) ? left : sizeof chunk);
    DWORD got = 0;
    if (!ReadFile(from, chunk, want, &got, nullptr) || got == 0) break;  // the file shrank: what was read stands
    DWORD written = 0;
    if (!WriteFile(to, chunk, got, &written, nullptr) || written != got) break;
    left -= got;
  }
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(to, start, nullptr, FILE_BEGIN)) {
    CloseHandle(to);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(to), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(to);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "rb");
  if (stream == nullptr) _close(fd);
  return stream;
}

}  // namespace

namespace platform {

PathKind pathKind(const char* path) {
  if (path == nullptr || path[0] == '\0') return PATH_MISSING;
  std::wstring wide;
  if (wintext::widen(path, &wide) && (isDevicePath(wide) || isDeviceName(wide))) return PATH_SPECIAL;
  const HANDLE handle = openExisting(path, 0, 0);
  if (handle == INVALID_HANDLE_VALUE) return PATH_MISSING;
  const PathKind kind = kindOfHandle(handle, nullptr);
  CloseHandle(handle);
  return kind;
}

int resolvePath(const char* path, char* out, int capacity) {
  if (path == nullptr || out == nullptr || capacity <= 0) return 0;
  std::wstring resolved;
  std::string utf8;
  if (!resolve(path, &resolved) || !wintext::narrow(resolved.c_str(), &utf8)) return 0;
  if (utf8.size() >= static_cast<size_t>(capacity)) return 0;
  std::memcpy(out, utf8.c_str(), utf8.size() + 1);
  return 1;
}

int pathInsideResolvedFolder(const char* path, const char* resolvedFolder) {
  if (path == nullptr || resolvedFolder == nullptr || resolvedFolder[0] == '\0') return 0;
  std::wstring resolvedPath;
  std::wstring folder;
  if (!resolve(path, &resolvedPath) || !wintext::widen(resolvedFolder, &folder)) return 0;
  return insideResolved(resolvedPath, folder);
}

int fileStamp(const char* path, FileStamp* out) {
  if (out == nullptr) return 0;
  const HANDLE handle = openExisting(path, 0, 0);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  int64_t size = 0;
  const bool regular = kindOfHandle(handle, &size) == PATH_REGULAR && GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  if (!regular) return 0;
  const auto ns = [](const FILETIME& t) {  // 100 ns steps
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100;
  };
  out->bytes = size;
  out->modifiedNs = ns(info.ftLastWriteTime);
  out->changedNs = ns(info.ftCreationTime);
  out->inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  out->device = info.dwVolumeSerialNumber;
  return 1;
}

int pathInsideFolder(const char* path, const char* folder) {
  if (path == nullptr || folder == nullptr) return 0;
  std::wstring resolvedPath;
  std::wstring resolvedFolder;
  if (!resolve(path, &resolvedPath) || !resolve(folder, &resolvedFolder)) return 0;
  return insideResolved(resolvedPath, resolvedFolder);
}


std::FILE* openRegularFile(const char* path, int64_t maxBytes, OpenProblem* problem) {
  const PathKind before = pathKind(path);
  if (before != PATH_REGULAR) {
    report(problem, before == PATH_MISSING ? OPEN_MISSING : OPEN_NOT_REGULAR);
    return nullptr;
  }
  const HANDLE handle = openExisting(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN);
  if (handle == INVALID_HANDLE_VALUE) {
    report(problem, OPEN_MISSING);
    return nullptr;
  }
  // Again on the open handle, in case something else took the name since.
  int64_t size = 0;
  if (kindOfHandle(handle, &size) != PATH_REGULAR) {
    CloseHandle(handle);
    report(problem, OPEN_NOT_REGULAR);
    return nullptr;
  }
  std::FILE* stream = nullptr;
  if (maxBytes > 0) {
    stream = copyIntoTemporary(handle, size < maxBytes ? size : maxBytes);
    CloseHandle(handle);
  } else {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
    } else {
      stream = _fdopen(fd, "rb");
      if (stream == nullptr) _close(fd);
    }
  }
  report(problem, stream != nullptr ? OPEN_OK : OPEN_MISSING);
  return stream;
}

}  // namespace platform
