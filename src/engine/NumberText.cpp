/*
 * Reads decimal numbers from text or a stream without wrapping. readNumber collects a stream's
 * digits into a small buffer and hands them to scanNumber, which converts them with strtoll. The
 * 32-bit readers sit on top and cut the 64-bit result to their range.
 */
#include "engine/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// More digits than any 64-bit number has, once leading zeros are dropped.
constexpr int kMaxDigits = 24;

bool isDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

NumberScan scanNumber(const char* text, int64_t* value, const char** end) {
  if (end != nullptr) *end = text;
  if (text == nullptr) return NumberScan::NotANumber;
  const char* at = text;
  while (std::isspace(static_cast<unsigned char>(*at))) ++at;
  const char* digits = at;
  if (*digits == '+' || *digits == '-') ++digits;
  if (!isDigit(*digits)) return NumberScan::NotANumber;
  // strtoll sets errno on a range error but never clears it, so an old ERANGE would look like a
  // new one.
  errno = 0;
  char* stop = nullptr;
  const long long read = std::strtoll(at, &stop, 10);
  const bool range = errno == ERANGE;
  *value = static_cast<int64_t>(read);  // strtoll gives the nearest end on a range error
  if (end != nullptr) *end = stop;
  return range ? NumberScan::OutOfRange : NumberScan::Ok;
}

NumberScan readNumber(std::FILE* file, int64_t* value) {
  if (file == nullptr) return NumberScan::NotANumber;
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(c)) c = std::fgetc(file);
  char text[kMaxDigits + 2];
  int length = 0;
  if (c == '+' || c == '-') {
    text[length++] = static_cast<char>(c);
    c = std::fgetc(file);
  }
  bool anyDigit = false;
  bool tooLong = false;
  for (; isDigit(c); c = std::fgetc(file)) {
    anyDigit = true;
    // Leading zeros take no room, so "-007" is stored as "-7" and a long run of zeros cannot make
    // a small number seem too long.
    if (c == '0' && (length == 0 || (length == 1 && (text[0] == '+' || text[0] == '-')))) continue;
    if (length < kMaxDigits) {
      text[length++] = static_cast<char>(c);
    } else {
      tooLong = true;  // the rest is read and dropped: the number is past any range anyway
    }
  }
  // The character that ended the number goes back for the next read.
  if (c != EOF) std::ungetc(c, file);
  if (!anyDigit) return NumberScan::NotANumber;
  text[length] = '\0';
  // Dropped zeros leave the buffer empty, or with just a sign: "000" and "-0" both end here as 0.
  if (length == 0 || (length == 1 && !isDigit(text[0]))) {  // only zeros
    *value = 0;
    return NumberScan::Ok;
  }
  if (tooLong) {
    *value = text[0] == '-' ? INT64_MIN : INT64_MAX;
    return NumberScan::OutOfRange;
  }
  // Up to 24 characters can still exceed 64 bits; scanNumber then gives the nearest end.
  return scanNumber(text, value);
}

bool readInt32(std::FILE* file, int32_t* value) {
  // OutOfRange counts as a number here: 3000000000 is cut to 2147483647 and the result is true.
  int64_t read = 0;
  if (readNumber(file, &read) == NumberScan::NotANumber) return false;
  *value = cutNumber(read);
  return true;
}

bool scanInt32(const char* text, int32_t* value, const char** end) {
  int64_t read = 0;
  if (scanNumber(text, &read, end) == NumberScan::NotANumber) return false;
  *value = cutNumber(read);
  return true;
}
