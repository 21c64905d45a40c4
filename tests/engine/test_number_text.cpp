// The one number reader of the game's text files: "%d"'s form, never a wrap.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/NumberText.h"

namespace {

// One row drives both readers: scanNumber on the string and readNumber on a temporary file holding
// the same bytes.
struct Case {
  const char* text;
  // OutOfRange still delivers a value, the nearer int64_t limit, and consumes the whole digit run:
  // 9223372036854775808 is one past INT64_MAX and yields INT64_MAX.
  NumberScan result;
  int64_t value;
  const char* rest;  // what a stream still holds afterwards
};

const Case kCases[] = {
    {"42 next", NumberScan::Ok, 42, " next"},
    {"  \n\t-17x", NumberScan::Ok, -17, "x"},
    {"+8", NumberScan::Ok, 8, ""},
    {"-3000000000 a", NumberScan::Ok, -3000000000LL, " a"},
    {"4294967297", NumberScan::Ok, 4294967297LL, ""},
    {"9223372036854775807", NumberScan::Ok, INT64_MAX, ""},
    {"9223372036854775808", NumberScan::OutOfRange, INT64_MAX, ""},
    {"-99999999999999999999999999999999999999 z", NumberScan::OutOfRange, INT64_MIN, " z"},
    {"0000000000000000000000000000000000000000000000012 ", NumberScan::Ok, 12, " "},
    {"-000", NumberScan::Ok, 0, ""},
    {"abc", NumberScan::NotANumber, 0, "abc"},
    {"- 5", NumberScan::NotANumber, 0, " 5"},
    {"", NumberScan::NotANumber, 0, ""},
};

TEST(NumberText, ReadsTheFormOfPercentDWithoutWrapping) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    int64_t scanned = 0;
    const char* end = nullptr;
    EXPECT_EQ(scanNumber(c.text, &scanned, &end), c.result);
    if (c.result != NumberScan::NotANumber) {
      EXPECT_EQ(scanned, c.value);
      EXPECT_STREQ(end, c.rest);
    } else {
      // A failed scan hands back the start of the text, even where a sign was already seen, as in
      // "- 5".
      EXPECT_EQ(end, c.text);
    }

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs(c.text, file);
    std::rewind(file);
    int64_t read = 0;
    EXPECT_EQ(readNumber(file, &read), c.result);
    char rest[128] = {};
    // At most 127 bytes are read, so the terminator written at rest[got] stays inside the buffer.
    const size_t got = std::fread(rest, 1, sizeof rest - 1, file);
    rest[got] = '\0';
    if (c.result != NumberScan::NotANumber) {
      EXPECT_EQ(read, c.value);
      EXPECT_STREQ(rest, c.rest);
    }
    std::fclose(file);
  }
}

TEST(NumberText, ThirtyTwoBitFieldsAreCutNotWrapped) {
  int32_t value = 7;
  EXPECT_TRUE(scanInt32("-3000000000", &value));
  // Wrapping to 32 bits would give 1294967296 here, and 0 for 4294967296 below; both are cut to
  // the nearer limit instead.
  EXPECT_EQ(value, INT32_MIN);
  EXPECT_TRUE(scanInt32("4294967296", &value));
  EXPECT_EQ(value, INT32_MAX);
  // The calls above left INT32_MAX, so 7 is set again to show that a failed scan leaves its output
  // untouched.
  value = 7;
  EXPECT_FALSE(scanInt32("x1", &value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(cutNumber(-3000000000LL, 1, 86400), 1);
  EXPECT_EQ(cutNumber(5000000000LL, 1, 86400), 86400);
}

}  // namespace
