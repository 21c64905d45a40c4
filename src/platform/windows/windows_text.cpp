/*
 * Converts text between UTF-8 and UTF-16 and finds the program's folder. Both converters measure
 * first, then fill a string of that size, and leave it empty on failure.
 */
#include "platform/windows/windows_text.h"

#include <windows.h>

namespace wintext {

bool widen(const char* utf8, std::wstring* out) {
  out->clear();
  if (utf8 == nullptr) return false;
  if (utf8[0] == '\0') return true;
  // The -1 makes the count include the terminating zero; the flag makes malformed bytes fail
  // instead of being replaced.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (length <= 0) return false;
  out->resize(static_cast<size_t>(length));
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, out->data(), length) != length) {
    out->clear();
    return false;
  }
  out->resize(static_cast<size_t>(length) - 1);  // the terminating zero
  return true;
}

bool narrow(const wchar_t* wide, std::string* out) {
  out->clear();
  if (wide == nullptr) return false;
  if (wide[0] == L'\0') return true;
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  out->resize(static_cast<size_t>(length));
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, out->data(), length, nullptr, nullptr) != length) {
    out->clear();
    return false;
  }
  // For "é" length is 3, two bytes and the zero, so 2 stay.
  out->resize(static_cast<size_t>(length) - 1);
  return true;
}

std::wstring programFolder() {
  // Long paths: grow the buffer until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return std::wstring();
    // A cut-off name returns the full buffer size, so only a smaller count proves it whole.
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    // Sizes double from 260; 16640 still grows, and 33280 is the last try.
    if (path.size() >= 32768) return std::wstring();
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return std::wstring();
  path.resize(slash);
  return path;
}

}  // namespace wintext
