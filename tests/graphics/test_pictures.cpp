// Picture loading: every common BMP kind decodes to the same pixels, scaling
// is nearest-neighbour, and broken files fail cleanly with an error code.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/BmpWriter.h"
#include "platform/platform.h"
#include "support/GameFolderTest.h"

namespace {

// 5 x 3 (odd width, so rows need padding), colours that every depth keeps
// exactly (components 0 or 255).
bmp::Picture eightColours() {
  // Each component is 0 or 255, so cutting a channel down to 5 or 6 bits still leaves it at the
  // bottom or top of its range.
  const uint32_t c[8] = {0x000000, 0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff, 0xffffff};
  bmp::Picture p{5, 3, {}};
  for (int i = 0; i < 15; ++i) p.pixels.push_back(c[(i * 3 + i / 5) % 8]);
  return p;
}

bmp::Picture twoColours() {
  bmp::Picture p{5, 3, {}};
  // White falls on every third pixel counted across the row ends. As 5 is no multiple of 3, the
  // rows differ: columns 0 and 3 are white in the first row, 1 and 4 in the second, 2 in the
  // third.
  for (int i = 0; i < 15; ++i) p.pixels.push_back(i % 3 == 0 ? 0xffffff : 0x000000);
  return p;
}

// Runs the loader on a fresh buffer and hands the buffer back whether or not the load worked, so
// callers must look at ok before they trust the pixels. Both outputs are overwritten on each call.
std::vector<uint32_t> load(const std::string& path, int w, int h, int* ok, int* code) {
  // At least one element is allocated, so a zero or negative size still passes a valid pointer.
  // The fill has a non-zero top byte, which no 0x00RRGGBB pixel has, so a pixel the loader left
  // alone can be told from a decoded one.
  std::vector<uint32_t> out(static_cast<size_t>(w > 0 ? w : 1) * (h > 0 ? h : 1), 0xdeadbeef);
  *code = -1;
  *ok = platform::loadPictureScaled(path.c_str(), w, h, out.data(), code);
  return out;
}

}  // namespace

class PictureTest : public GameFolderTest {};

// Encodes a known picture in each format, loads it at its own size so that no scaling comes in,
// and compares with the source pixels.
TEST_F(PictureTest, EveryKindDecodesToTheSamePixels) {
  struct Case {
    const char* name;
    bmp::Kind kind;
    bool topDown;
    bool twoOnly;
  };
  const Case cases[] = {
      {"pal1", bmp::Kind::Pal1, false, true},         {"pal4", bmp::Kind::Pal4, false, false},
      {"pal4 top-down", bmp::Kind::Pal4, true, false}, {"pal8", bmp::Kind::Pal8, false, false},
      {"pal8 top-down", bmp::Kind::Pal8, true, false}, {"rle4", bmp::Kind::Rle4, false, false},
      {"rle8", bmp::Kind::Rle8, false, false},         {"rgb16 555", bmp::Kind::Rgb16_555, false, false},
      {"rgb16 565", bmp::Kind::Rgb16_565, false, false}, {"rgb24", bmp::Kind::Rgb24, false, false},
      {"rgb24 top-down", bmp::Kind::Rgb24, true, false}, {"rgb32", bmp::Kind::Rgb32, false, false},
      {"rgb32 bitfields", bmp::Kind::Rgb32Bitfields, false, false},
      {"os/2 core header", bmp::Kind::Core8, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A one-bit palette can name only two colours, so that case gets the picture made of black and
    // white.
    const bmp::Picture pic = c.twoOnly ? twoColours() : eightColours();
    writeFile("p.bmp", bmp::encode(pic, {c.kind, c.topDown}));
    int ok, code;
    std::vector<uint32_t> px = load("p.bmp", pic.width, pic.height, &ok, &code);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(code, 0);
    if (c.kind == bmp::Kind::Rgb16_565) {
      // Six bits of green widen to 252, not 255: allow what 16 bits lose.
      ASSERT_EQ(px.size(), pic.pixels.size());
      // Channels are compared one at a time: as whole numbers, a small error in red would look far
      // bigger than the same error in blue.
      for (size_t i = 0; i < px.size(); ++i)
        for (int shift : {0, 8, 16})
          EXPECT_NEAR(int((px[i] >> shift) & 0xff), int((pic.pixels[i] >> shift) & 0xff), 3) << i;
    } else {
      EXPECT_EQ(px, pic.pixels);
    }
  }
}

// The source has four different colours, so each target pixel shows which source pixel it came
// from.
TEST_F(PictureTest, ScalesNearestNeighbourToTheSizeAsked) {
  bmp::Picture p{2, 2, {0x112233, 0x445566, 0x778899, 0xaabbcc}};
  writeFile("p.bmp", bmp::encode(p, {bmp::Kind::Rgb24, false}));
  int ok, code;
  // Up: every source pixel becomes a 2 x 3 block.
  std::vector<uint32_t> up = load("p.bmp", 4, 6, &ok, &code);
  ASSERT_EQ(ok, 1);
  // Target pixel (3, 5) comes from source (3 / 2, 5 / 3) = (1, 1), the last of the four colours.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(up[y * 4 + x], p.at(x / 2, y / 3)) << x << "," << y;
  // Down: 1 x 1 keeps the top-left pixel.
  std::vector<uint32_t> down = load("p.bmp", 1, 1, &ok, &code);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(down[0], 0x112233u);
}

// Starts from valid files and spoils one thing in each case, so a refusal can be traced to that
// one field or cut.
TEST_F(PictureTest, BrokenFilesFailWithAnErrorCode) {
  const std::string good = bmp::encode(eightColours(), {bmp::Kind::Pal8, false});
  // Patches a copy, so one case's damage never reaches the next.
  auto with32 = [&](size_t at, uint32_t v) {
    std::string s = good;
    bmp::set32(s, at, v);
    return s;
  };
  // BMP fields are little-endian, so the low byte goes first: a bit count of 2 becomes the bytes
  // 2, 0.
  auto with16 = [&](size_t at, uint16_t v) {
    std::string s = good;
    s[at] = static_cast<char>(v & 0xff);
    s[at + 1] = static_cast<char>(v >> 8);
    return s;
  };
  // A picture claiming 16384 x 16384 pixels in a file of a few bytes.
  std::string huge = bmp::encode(eightColours(), {bmp::Kind::Rle8, false});
  // 16384 is the largest side not refused for itself (20000 below gives 13), so this file gets as
  // far as the check on its area and ends with code 8 instead.
  bmp::set32(huge, bmp::kWidth, 16384);
  bmp::set32(huge, bmp::kHeight, 16384);
  std::string rleTopDown = bmp::encode(eightColours(), {bmp::Kind::Rle8, false});
  // A negative height marks a top-down BMP. Stored as unsigned, -3 is 0xfffffffd, and run-length
  // data may not be stored in that order.
  bmp::set32(rleTopDown, bmp::kHeight, static_cast<uint32_t>(-3));

  struct Case {
    const char* name;
    std::string bytes;
    int code;
  };
  // The cuts are chosen to fall inside a structure. Headers take 14 + 40 = 54 bytes, so 54 + 100
  // leaves room for 25 of the 256 palette entries claimed; a 124-byte header would end at byte 138
  // of a file cut to 80.
  const Case cases[] = {
      {"empty file", "", 13},
      {"not a bmp", "GIF89a" + std::string(60, '\0'), 13},
      {"header only", good.substr(0, 30), 13},
      {"pixel data cut short", good.substr(0, good.size() - 3), 13},
      {"zero width", with32(bmp::kWidth, 0), 13},
      {"negative width", with32(bmp::kWidth, static_cast<uint32_t>(-5)), 13},
      {"zero height", with32(bmp::kHeight, 0), 13},
      {"height INT_MIN", with32(bmp::kHeight, 0x80000000u), 13},
      {"width over 16384", with32(bmp::kWidth, 20000), 13},
      {"width*height*depth past 32 bits", with32(bmp::kWidth, 0x40000001u), 13},
      {"huge area in a tiny file", huge, 8},
      {"two bits per pixel", with16(bmp::kBitCount, 2), 13},
      {"zero bits per pixel", with16(bmp::kBitCount, 0), 13},
      {"two planes", with16(bmp::kPlanes, 2), 13},
      {"palette beyond the depth", with32(bmp::kColoursUsed, 300), 13},
      {"palette past the file", with32(bmp::kColoursUsed, 256).substr(0, 54 + 100), 13},
      {"pixel offset past the file", with32(bmp::kOffBits, 100000), 13},
      {"pixel offset inside the header", with32(bmp::kOffBits, 20), 13},
      {"unknown header size", with32(bmp::kHeaderSize, 50), 13},
      {"header size past the file", with32(bmp::kHeaderSize, 124).substr(0, 80), 13},
      {"embedded jpeg", with32(bmp::kCompression, 4), 13},
      {"rle8 on a 4-bit picture", with16(bmp::kBitCount, 4).replace(bmp::kCompression, 1, "\1"), 13},
      {"top-down rle", rleTopDown, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("bad.bmp", c.bytes);
    int ok, code;
    // The returned pixels are dropped: for a refused file only the flag and the code are laid
    // down.
    load("bad.bmp", 5, 3, &ok, &code);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(PictureTest, MissingFileFolderAndBadSizeHaveTheirOwnCodes) {
  int ok, code;
  load("no-such.bmp", 4, 4, &ok, &code);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(code, platform::PICTURE_NOT_FOUND);
  makeFolder("folder.bmp");
  // For a folder only the failure is required, not a particular code.
  load("folder.bmp", 4, 4, &ok, &code);
  EXPECT_EQ(ok, 0);
  writeFile("p.bmp", bmp::encode(eightColours()));
  // The file is valid here, so the size asked for is the only possible cause of failure. Zero is
  // tried on each side, a negative value on the width.
  for (auto [w, h] : {std::pair{0, 3}, std::pair{5, 0}, std::pair{-1, 3}}) {
    load("p.bmp", w, h, &ok, &code);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(code, platform::PICTURE_BAD_SIZE);
  }
}

// The public BMP test suite: good files load, bad and questionable ones may
// fail but never crash, hang or write past the picture.
class BmpSuiteTest : public ::testing::Test {
 protected:
  const std::filesystem::path suite = std::filesystem::path(KORVANE_TESTS_DIR) / "fixtures" / "bmpsuite";
  // Lists the .bmp files of one group and leaves out whatever else lies there. A missing folder
  // makes directory_iterator throw, which fails the test.
  std::vector<std::filesystem::path> filesIn(const char* group) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(suite / group))
      if (e.path().extension() == ".bmp") files.push_back(e.path());
    // Directory order is unspecified; sorting gives the same order of files on every machine.
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(BmpSuiteTest, GoodFilesLoadAndAgreeWithEachOther) {
  const auto good = filesIn("g");
  // Without this, an empty folder would pass, as the loop would have nothing to check.
  ASSERT_FALSE(good.empty());
  for (const auto& f : good) {
    int ok, code;
    load(f.string(), 127, 64, &ok, &code);
    EXPECT_EQ(ok, 1) << f.filename() << " code " << code;
  }
  // The suite draws one picture in many encodings: those of the same
  // colours must decode to the same pixels.
  const char* same[][2] = {{"pal8.bmp", "pal8rle.bmp"},  {"pal8.bmp", "pal8topdown.bmp"},
                           {"pal8.bmp", "pal8-0.bmp"},   {"pal8.bmp", "pal8v4.bmp"},
                           {"pal8.bmp", "pal8v5.bmp"},   {"pal8.bmp", "pal8os2.bmp"},
                           {"pal4.bmp", "pal4rle.bmp"},  {"rgb24.bmp", "rgb32.bmp"},
                           {"rgb24.bmp", "rgb32bf.bmp"}, {"rgb16.bmp", "rgb16bfdef.bmp"}};
  for (const auto& pair : same) {
    SCOPED_TRACE(std::string(pair[0]) + " vs " + pair[1]);
    int ok1, ok2, code;
    auto a = load((suite / "g" / pair[0]).string(), 127, 64, &ok1, &code);
    auto b = load((suite / "g" / pair[1]).string(), 127, 64, &ok2, &code);
    // Two failed loads could both return the untouched fill and compare equal, so success is
    // required first.
    ASSERT_TRUE(ok1 && ok2);
    EXPECT_EQ(a, b);
  }
}

TEST_F(BmpSuiteTest, BadAndQuestionableFilesNeverCrash) {
  for (const char* group : {"b", "q"}) {
    const auto files = filesIn(group);
    ASSERT_FALSE(files.empty()) << group;
    for (const auto& f : files) {
      SCOPED_TRACE(f.string());
      int ok, code;
      // A size other than the 127 x 64 used for the good files makes the scaler work on damaged
      // input too.
      std::vector<uint32_t> out = load(f.string(), 33, 17, &ok, &code);
      if (ok) {
        EXPECT_EQ(code, 0);
        for (uint32_t p : out) ASSERT_EQ(p & 0xff000000u, 0u);  // every pixel written, 0x00RRGGBB
      } else {
        // load() presets the code to -1, so a failure that reports nothing is caught here as well.
        EXPECT_GT(code, 0);
      }
    }
  }
}
