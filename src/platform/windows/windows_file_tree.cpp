// Work folders on Windows. Symbolic links need a right players seldom have,
// so a folder that is to read as another is made of hard links to its files
// (copies where the file system takes none), and a tree is taken away by
// hand: the C++ library's remove_all follows a junction or a link to a
// folder here and would empty what it points to.
#include <errno.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/windows/windows_calls.h"

namespace {

using wincall::wideName;

bool fail() {
  errno = wincall::errnoOf(GetLastError());
  return false;
}

bool isProgram(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return false;
  const std::wstring extension = name.substr(dot);
  return CompareStringOrdinal(extension.c_str(), -1, L".exe", -1, TRUE) == CSTR_EQUAL ||
         CompareStringOrdinal(extension.c_str(), -1, L".dll", -1, TRUE) == CSTR_EQUAL;
}

bool linkFile(const std::wstring& from, const std::wstring& to) {
  if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) return true;
  return CopyFileW(from.c_str(), to.c_str(), TRUE) ? true : fail();
}

// Mirrors the folder `from` at `to` (made new): sub-folders made, files
// hard-linked or copied; a link met in `from` is not followed.
bool mirrorFolder(const std::wstring& from, const std::wstring& to) {
  if (!CreateDirectoryW(to.c_str(), nullptr)) return fail();
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? true : fail();
  bool ok = true;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) continue;
    const std::wstring source = from + L"\\" + name;
    const std::wstring target = to + L"\\" + name;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      ok = mirrorFolder(source, target);
    } else if (!isProgram(name)) {
      ok = linkFile(source, target);
    }
  } while (ok && FindNextFileW(search, &found));
  const int error = errno;
  FindClose(search);
  errno = error;
  return ok;
}

bool removeEntry(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? true : fail();
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
    SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return DeleteFileW(path.c_str()) ? true : fail();
  // A junction or a link to a folder goes as an entry; its target stays.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      bool ok = true;
      do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") ok = removeEntry(path + L"\\" + name);
      } while (ok && FindNextFileW(search, &found));
      FindClose(search);
      if (!ok) return false;
    }
  }
  return RemoveDirectoryW(path.c_str()) ? true : fail();
}

}  // namespace

namespace platform {

int makeFreshFolder(char* pattern) {
  const size_t length = pattern == nullptr ? 0 : std::strlen(pattern);
  if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return 0;
  }
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned long long state = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    state = state * 6364136223846793005ULL + 1442695040888963407ULL + static_cast<unsigned long long>(counter.QuadPart);
    unsigned long long bits = state;
    for (size_t i = length - 6; i < length; ++i) {
      pattern[i] = kLetters[bits % 62];
      bits /= 62;
    }
    std::wstring name;
    if (!wideName(pattern, &name)) return 0;
    // CreateDirectoryW makes the folder or fails: it never takes over what
    // stands at the name, a link included.
    if (CreateDirectoryW(name.c_str(), nullptr)) return 1;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      fail();
      return 0;
    }
  }
  errno = EEXIST;
  return 0;
}

int isLink(const char* path) {
  std::wstring name;
  if (!wideName(path, &name)) return 0;
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? 1 : 0;
}

int linkOrCopy(const char* target, const char* at) {
  std::wstring from;
  std::wstring to;
  if (!wideName(target, &from) || !wideName(at, &to)) return 0;
  for (wchar_t& c : from)
    if (c == L'/') c = L'\\';
  for (wchar_t& c : to)
    if (c == L'/') c = L'\\';
  const DWORD attributes = GetFileAttributesW(from.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    fail();
    return 0;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return mirrorFolder(from, to) ? 1 : 0;
  const size_t slash = from.find_last_of(L'\\');
  if (isProgram(slash == std::wstring::npos ? from : from.substr(slash + 1))) return 1;
  return linkFile(from, to) ? 1 : 0;
}

int exchangePaths(const char*, const char*) {
  errno = ENOSYS;
  return 0;
}

int removeTree(const char* path) {
  std::wstring name;
  if (!wideName(path, &name)) return 0;
  for (wchar_t& c : name)
    if (c == L'/') c = L'\\';
  return removeEntry(name) ? 1 : 0;
}

}  // namespace platform
