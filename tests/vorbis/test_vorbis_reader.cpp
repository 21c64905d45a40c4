// The web version's music: an Ogg Vorbis file read through WaveReader as
// the 16-bit PCM it holds, in reads of any size, from any offset, and
// found under the ".wav" name the game asks for. Built as its own program
// with the decoder (the desktop game has none).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/VorbisStream.h"
#include "sound/WaveReader.h"

namespace {

const std::string kFixtures = std::string(KORVANE_TESTS_DIR) + "/fixtures/sound/";

// Everything the reader gives, in reads of `piece` bytes.
std::vector<uint8_t> readAll(WaveReader& reader, uint32_t piece) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(piece);
  for (uint32_t got; (got = reader.read(buffer.data(), piece)) > 0;) out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  return out;
}

TEST(VorbisReader, AnOggFileReadsAsItsPcmInPiecesOfAnySize) {
  ASSERT_EQ(vorbisAvailable(), 1);
  struct Case { const char* file; uint16_t channels; double seconds; } cases[] = {
      {"tone.ogg", 1, 1.5}, {"stereo.ogg", 2, 0.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WaveReader reader;
    ASSERT_EQ(reader.open((kFixtures + c.file).c_str()), 1);
    ASSERT_NE(reader.format(), nullptr);
    const WaveFormat f = *reader.format();
    EXPECT_EQ(f.formatTag, WaveFormat::kTagPcm);
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.samplesPerSecond, 16000u);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.blockAlign, c.channels * 2);
    EXPECT_EQ(reader.dataSize(), static_cast<uint32_t>(c.seconds * 16000) * f.blockAlign);

    const std::vector<uint8_t> whole = readAll(reader, 1u << 20);
    ASSERT_EQ(whole.size(), reader.dataSize());
    int32_t loudest = 0;
    for (size_t i = 0; i + 1 < whole.size(); i += 2) {
      const int32_t v = static_cast<int16_t>(whole[i] | (whole[i + 1] << 8));
      loudest = std::max(loudest, v < 0 ? -v : v);
    }
    EXPECT_GT(loudest, 8000);  // the tone, not silence
    // Reads that cut sample frames give the same bytes.
    for (uint32_t piece : {1u, 3u, 7u, 4099u}) {
      ASSERT_EQ(reader.rewind(), 1);
      EXPECT_EQ(readAll(reader, piece), whole) << piece << "-byte reads";
    }
    // A seek, also into the middle of a frame, goes on from that byte.
    for (uint32_t offset : {0u, 1u, 3u, 12345u, reader.dataSize() - 5, reader.dataSize()}) {
      ASSERT_EQ(reader.seek(offset), 1);
      EXPECT_EQ(reader.remaining(), reader.dataSize() - offset);
      const std::vector<uint8_t> rest = readAll(reader, 1000);
      EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + offset) && rest.size() == whole.size() - offset)
          << "from " << offset;
    }
  }
}

TEST(VorbisReader, TheWaveNameTheGameAsksForFindsTheOggFile) {
  const auto folder = std::filesystem::temp_directory_path() / "korvane-vorbis-test";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(kFixtures + "tone.ogg", folder / "track.ogg",
                             std::filesystem::copy_options::overwrite_existing);
  WaveReader reader;
  EXPECT_EQ(reader.open((folder / "track.wav").string().c_str()), 1);
  EXPECT_EQ(reader.format()->channels, 1);
  EXPECT_EQ(reader.open((folder / "other.wav").string().c_str()), 0);
  // A file that says Ogg and is not is refused, not read.
  {
    std::FILE* f = std::fopen((folder / "broken.ogg").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("OggS and nothing a decoder could use", f);
    std::fclose(f);
  }
  EXPECT_EQ(reader.open((folder / "broken.ogg").string().c_str()), 0);
  EXPECT_EQ(reader.format(), nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace
