// What the files of platform/windows share around the system's wide calls:
// a UTF-8 name handed to them, and the errno their failure reads as.
// Only the files of platform/windows include this header.
#pragma once

#include <windows.h>

#include <string>

namespace wincall {

// name as the wide calls take it; false for a null pointer, bytes that are
// not UTF-8 or an empty name (no file has one).
bool widePath(const char* name, std::wstring* out);

// The same for the calls that answer as their POSIX forms do: errno is
// ENOENT when it fails.
bool wideName(const char* name, std::wstring* out);

// The errno of a system error code (GetLastError); EIO for those no POSIX
// call gives.
int errnoOf(DWORD error);

}  // namespace wincall
