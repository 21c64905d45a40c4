// The level file formats shared by the game and the tools: what each reader
// takes from a file, and that what the writers write reads back the same
// (the campaign generator writes with them, the game reads with them).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/LogFile.h"
#include "world/WorldRecords.h"
#include "world/formats/LevelIni.h"
#include "world/formats/SystemDef.h"
#include "world/formats/TargetList.h"

namespace {

// A stream over text, closed with its owner.
struct TextStream {
  std::FILE* file;
  // The rewind brings the reader to the start of the text; C also demands a repositioning call
  // between writing to a stream and reading from it.
  explicit TextStream(const std::string& text) : file(std::tmpfile()) {
    std::fputs(text.c_str(), file);
    std::rewind(file);
  }
  ~TextStream() { std::fclose(file); }
};

}  // namespace

TEST(LevelIniFormat, ReadsUpToSevenNumbersAndStopsAtTheFirstWordThatIsNone) {
  const struct {
    const char* text;
    int count;
    int64_t first, last;  // values[0] and values[count - 1]
  } cases[] = {
      {"", 0, 0, 0},
      {"5000 -1 2\n", 3, 5000, 2},
      {"1 2 x 4 5", 2, 1, 2},
      {"1\n2\n3\n4\n5\n6\n7\n8\n", 7, 1, 7},          // an eighth number is not read
      {"99999999999999999999 1", 2, INT64_MAX, 1},  // never wrapped
      {"-3000000000", 1, -3000000000LL, -3000000000LL},
  };
  for (const auto& c : cases) {
    TextStream in(c.text);
    const LevelIni ini = readLevelIni(in.file);
    EXPECT_EQ(ini.count, c.count) << c.text;
    // With no values read there is no values[count - 1] to look at.
    if (c.count == 0) continue;
    EXPECT_EQ(ini.values[0], c.first) << c.text;
    EXPECT_EQ(ini.values[c.count - 1], c.last) << c.text;
  }
}

// The seven numbers in order: -1 keeps the balance of 1234, 9 is cut to the highest password
// cracker version, -1 keeps key cracker 3, and 2 sets the modem. The map x of 40000 is first cut
// to kMapPositionRange.high and then moved by the marker offset, so the result may lie above the
// range by that offset.
TEST(LevelIniFormat, AppliedValuesAreCutBeforeTheirOffsetAndMinusOneKeeps) {
  LogFile::reopen(nullptr);
  TextStream in("-1 9 -1 2 1 40000 50");
  PlayerRecord player;
  player.balance = 1234;
  player.keyCrackerVersion = 3;
  applyLevelIni(readLevelIni(in.file), player, gLevelLog, "test");
  EXPECT_EQ(player.balance, 1234);
  EXPECT_EQ(player.passwordCrackerVersion, kPasswordCrackerVersions.high);
  EXPECT_EQ(player.keyCrackerVersion, 3);
  EXPECT_EQ(player.modemVersion, 2);
  EXPECT_EQ(player.localhostMapX, kMapPositionRange.high + kPlayerMarkerOffsetX);
  EXPECT_EQ(player.localhostMapY, 50 + kPlayerMarkerOffsetY);
}

TEST(LevelIniFormat, WhatIsWrittenReadsBack) {
  LevelIni written;
  written.count = kLevelIniValueCount;
  // All seven values differ, so two fields swapped by the writer or the reader cannot go
  // unnoticed.
  const int64_t values[] = {3000, 4, 3, 2, 1, 27, -55};
  for (int i = 0; i < kLevelIniValueCount; ++i) written.values[i] = values[i];
  char text[256];
  ASSERT_TRUE(formatLevelIni(written, text, sizeof text));
  EXPECT_STREQ(text, "3000 4 3 2 1 27 -55\n");
  TextStream in(text);
  const LevelIni read = readLevelIni(in.file);
  ASSERT_EQ(read.count, kLevelIniValueCount);
  for (int i = 0; i < kLevelIniValueCount; ++i) EXPECT_EQ(read.values[i], values[i]) << i;
  // The text takes 20 characters and its closing zero, so 8 bytes cannot hold it, and the writer
  // has to report that by returning false.
  char small[8];
  EXPECT_FALSE(formatLevelIni(written, small, sizeof small));
}

// One SystemDef serves all the blocks, so readSystemDef() must also clear what the read before it
// left. The "ATM" block depends on this: it expects no password after two reads that found one.
TEST(SystemDefFormat, ReadsTypePasswordAndNumbersAsFarAsTheyGo) {
  auto def = std::make_unique<SystemDef>();
  {
    TextStream in("PROXY guest\n64 100 30\n5 6\n");
    readSystemDef(in.file, *def);
    EXPECT_TRUE(def->hasPassword);
    EXPECT_EQ(def->type, HOST_PROXY);
    EXPECT_STREQ(def->password, "guest");
    ASSERT_TRUE(def->complete());
    EXPECT_EQ(def->numbers[kDefKeyBits], 64);
    EXPECT_EQ(def->screenX(), 5 + kHostMarkerOffsetX);
    EXPECT_EQ(def->screenY(), 6 + kHostMarkerOffsetY);
  }
  {
    // An unknown type gives -1 but keeps its word. The 300 letters are cut to kPasswordSize - 1,
    // yet the reader has to consume them all, or the rest would be taken for the first number.
    // Then 16 is read and "x" ends the numbers at one.
    TextStream in("SERVER " + std::string(300, 'p') + " 16 x 2");
    readSystemDef(in.file, *def);
    EXPECT_TRUE(def->hasType);
    EXPECT_EQ(def->type, -1);
    EXPECT_STREQ(def->typeWord, "SERVER");
    EXPECT_EQ(std::string(def->password), std::string(SystemDef::kPasswordSize - 1, 'p'));  // cut, still in step
    EXPECT_EQ(def->numberCount, 1);
    EXPECT_FALSE(def->complete());
  }
  {
    TextStream in("ATM");
    readSystemDef(in.file, *def);
    EXPECT_TRUE(def->hasType);
    EXPECT_FALSE(def->hasPassword);
  }
  {
    // Both positions lie beyond 32 bits, so a reader that narrowed them before cutting them to the
    // range would give some other place on the map.
    TextStream in("NORMAL pw 0 0 1 -9999999999 99999999999");
    readSystemDef(in.file, *def);
    EXPECT_EQ(def->screenX(), kMapPositionRange.low + kHostMarkerOffsetX);
    EXPECT_EQ(def->screenY(), kMapPositionRange.high + kHostMarkerOffsetY);
  }
}

TEST(SystemDefFormat, WhatIsWrittenReadsBack) {
  char text[256];
  ASSERT_TRUE(formatSystemDef("E-COMMERCE", "XECabc", 128, 2500, 40, -3, 70, text, sizeof text));
  EXPECT_STREQ(text, "E-COMMERCE\nXECabc\n128\n2500\n40\n-3 70\n");
  TextStream in(text);
  auto def = std::make_unique<SystemDef>();
  readSystemDef(in.file, *def);
  EXPECT_EQ(def->type, HOST_ECOMMERCE);
  EXPECT_STREQ(def->password, "XECabc");
  ASSERT_TRUE(def->complete());
  // The order of the numbers in the file, key bits first and the map position last; no two are
  // equal, so a swapped pair would show.
  const int64_t numbers[] = {128, 2500, 40, -3, 70};
  for (int i = 0; i < kSystemDefNumberCount; ++i) EXPECT_EQ(def->numbers[i], numbers[i]) << i;
}

TEST(TargetListFormat, WhatIsWrittenReadsBack) {
  std::string text;
  char line[200];
  ASSERT_TRUE(formatTargetCount(2, line, sizeof line));
  text += line;
  ASSERT_TRUE(formatTargetEntry(1, "bank", line, sizeof line));
  text += line;
  ASSERT_TRUE(formatTargetEntry(0, "vault", line, sizeof line));
  text += line;
  EXPECT_EQ(text, "2\n1 bank\n0 vault\n");

  // The "x" stands where a third entry would begin. The count in the first line does not stop
  // readTargetEntry(), so a caller has to keep to it, and a false return ends the list early.
  TextStream in(text + "x");
  // Neither start value occurs in the file, so an output the reader failed to set would be seen.
  int32_t count = -1, listed = -1;
  char name[128];
  ASSERT_TRUE(readTargetCount(in.file, &count));
  EXPECT_EQ(count, 2);
  ASSERT_TRUE(readTargetEntry(in.file, &listed, name, sizeof name));
  EXPECT_EQ(listed, 1);
  EXPECT_STREQ(name, "bank");
  ASSERT_TRUE(readTargetEntry(in.file, &listed, name, sizeof name));
  EXPECT_EQ(listed, 0);
  EXPECT_STREQ(name, "vault");
  EXPECT_FALSE(readTargetEntry(in.file, &listed, name, sizeof name));  // "x" is no flag

  // A negative count is still a successful read, but it arrives as 0, so a loop over the entries
  // runs no times.
  TextStream negative("-4");
  EXPECT_TRUE(readTargetCount(negative.file, &count));
  EXPECT_EQ(count, 0);
}
