// Names on Windows: the game keeps every name in UTF-8; the system's calls
// take UTF-16 ("wide") names. These convert at that border. Only the files
// of platform/windows include this header.
#pragma once

#include <string>

namespace wintext {

// UTF-8 to wide; false (and out emptied) for a null pointer or bytes that
// are not UTF-8.
bool widen(const char* utf8, std::wstring* out);
// Wide to UTF-8; false for a null pointer or broken UTF-16.
bool narrow(const wchar_t* wide, std::string* out);

// The folder of the running program (GetModuleFileNameW), wide, without a
// trailing separator; empty when it cannot be told.
std::wstring programFolder();

}  // namespace wintext
