/*
 * Checks that a glyph set survives a round trip through a file, that missing or damaged files are
 * refused, and that a failed write leaves the earlier file intact. The fixture gives each test its
 * own temporary folder and the same patterned glyphs. Reading and writing are expected to return 1
 * on success and 0 on failure, and a write goes through a sibling file ending in .tmp.
 */
#include "platform/glyph_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class GlyphFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("korvane-glyphs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left this folder behind, so it is emptied first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // 7 is odd, so the 256 boxes all start with different bytes modulo 256 and a shifted or
    // swapped box cannot compare equal.
    for (int c = 0; c < 256; ++c) {
      for (int i = 0; i < glyphfile::kBoxBytes; ++i) glyphs_.boxes[c][i] = static_cast<uint8_t>(c * 7 + i);
    }
    std::snprintf(glyphs_.face, sizeof glyphs_.face, "%s", "/usr/share/fonts/mono-bold.ttf");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
  glyphfile::Glyphs glyphs_ = {};
};

TEST_F(GlyphFileTest, WhatIsWrittenReadsBackTheSame) {
  const std::string file = path("font.glyphs");
  ASSERT_EQ(glyphfile::write(file.c_str(), glyphs_), 1);
  EXPECT_FALSE(fs::exists(file + ".tmp"));

  static glyphfile::Glyphs back;
  char error[256] = "";
  ASSERT_EQ(glyphfile::read(file.c_str(), &back, error, sizeof error), 1) << error;
  EXPECT_EQ(std::memcmp(back.boxes, glyphs_.boxes, sizeof back.boxes), 0);
  EXPECT_STREQ(back.face, glyphs_.face);
}

TEST_F(GlyphFileTest, MissingShortOrForeignFilesAreRefusedAndLeaveNoGlyphs) {
  const std::string good = path("good.glyphs");
  ASSERT_EQ(glyphfile::write(good.c_str(), glyphs_), 1);
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The layout is the magic, the boxes, then the face name, so this is the offset where the face
  // begins.
  const size_t boxesEnd = sizeof glyphfile::kMagic + sizeof glyphs_.boxes;
  std::string foreign = bytes;
  foreign[0] = 'X';
  const struct {
    const char* what;
    std::string contents;  // "" with write == false: no file at all
    bool write;
  } cases[] = {
      {"missing", "", false},
      {"empty", "", true},
      {"another layout", foreign, true},
      {"cut in the magic", bytes.substr(0, 5), true},
      {"cut in the boxes", bytes.substr(0, boxesEnd - 100), true},
      {"cut in the face name", bytes.substr(0, boxesEnd + 10), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = path("broken.glyphs");
    fs::remove(file);
    if (c.write) std::ofstream(file, std::ios::binary) << c.contents;
    static glyphfile::Glyphs out;
    // The 0xAB fill means the zeros checked below can only come from read, which must clear its
    // output even when it refuses the file.
    std::memset(&out, 0xAB, sizeof out);
    char error[256] = "";
    EXPECT_EQ(glyphfile::read(file.c_str(), &out, error, sizeof error), 0);
    EXPECT_NE(std::string(error).find(file), std::string::npos) << error;
    EXPECT_EQ(out.boxes[65][0], 0);
    EXPECT_EQ(out.face[0], 0);
  }
}

TEST_F(GlyphFileTest, AFailedWriteKeepsTheOldFile) {
  const std::string file = path("font.glyphs");
  ASSERT_EQ(glyphfile::write(file.c_str(), glyphs_), 1);
  // The temporary file cannot be made: a folder stands in its place.
  fs::create_directories(file + ".tmp");
  // Box 65 starts with 455 mod 256 = 199 on disk, so a 1 read back would betray a replaced file.
  glyphs_.boxes[65][0] = 1;
  EXPECT_EQ(glyphfile::write(file.c_str(), glyphs_), 0);
  static glyphfile::Glyphs back;
  char error[256] = "";
  ASSERT_EQ(glyphfile::read(file.c_str(), &back, error, sizeof error), 1);
  EXPECT_EQ(back.boxes[65][0], static_cast<uint8_t>(65 * 7));
}

}  // namespace
