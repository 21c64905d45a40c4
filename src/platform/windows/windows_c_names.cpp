// The C library's own file calls, as the game above the platform uses them
// (fopen, rename, remove), in their POSIX meaning on Windows:
//   - names are UTF-8 (the game's encoding), handed to the wide calls;
//   - a file is opened in binary mode unless "t" is asked for, so a file
//     reads and writes the same bytes as on Linux (no CR LF, no Ctrl+Z end);
//   - rename replaces an existing file, through MoveFileExW with write
//     through, so that a temporary file renamed over a saved one is the
//     atomic save it is on Linux (the C library's own rename refuses an
//     existing target, and a save would then fail for good).
// Defining them here replaces the C library's for the whole program: the
// linker takes a definition of the program's own before the library's.
// Standard output and error are binary too, from before main on, and so is
// every file opened at the level of descriptors (open, creat): the tools'
// reports and transcripts are the same bytes as on Linux.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/windows/windows_calls.h"

namespace {

using wincall::errnoOf;
using wincall::wideName;

struct BinaryStandardStreams {
  BinaryStandardStreams() {
    _fmode = _O_BINARY;
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
};
const BinaryStandardStreams gBinaryStandardStreams;

}  // namespace

extern "C" {

FILE* __cdecl fopen(const char* __restrict__ name, const char* __restrict__ mode) {
  std::wstring wide;
  if (!wideName(name, &wide)) return nullptr;
  if (mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  std::wstring wideMode;
  bool binaryOrText = false;
  for (const char* m = mode; *m != '\0'; ++m) {
    if (*m == 'b' || *m == 't') binaryOrText = true;
    wideMode.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*m)));
  }
  if (!binaryOrText) wideMode.push_back(L'b');
  FILE* file = _wfopen(wide.c_str(), wideMode.c_str());
  if (file == nullptr && errno == EACCES) {
    // As in POSIX, a folder is not a file to open, and says so.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) errno = EISDIR;
  }
  return file;
}

int __cdecl rename(const char* from, const char* to) {
  std::wstring wideFrom;
  std::wstring wideTo;
  if (!wideName(from, &wideFrom) || !wideName(to, &wideTo)) return -1;
  if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  const DWORD error = GetLastError();
  // As in POSIX: a file is never renamed over a folder, and says so.
  const DWORD fromAttributes = GetFileAttributesW(wideFrom.c_str());
  const DWORD toAttributes = GetFileAttributesW(wideTo.c_str());
  if (fromAttributes != INVALID_FILE_ATTRIBUTES && (fromAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
      toAttributes != INVALID_FILE_ATTRIBUTES && (toAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return -1;
  }
  errno = errnoOf(error);
  return -1;
}

int __cdecl remove(const char* name) {
  std::wstring wide;
  if (!wideName(name, &wide)) return -1;
  if (DeleteFileW(wide.c_str())) return 0;
  const DWORD error = GetLastError();
  // As in POSIX, remove takes an empty folder too.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    if (RemoveDirectoryW(wide.c_str())) return 0;
    errno = errnoOf(GetLastError());
    return -1;
  }
  errno = errnoOf(error);
  return -1;
}

}  // extern "C"
