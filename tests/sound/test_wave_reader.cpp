/*
 * Tests WaveReader, which finds the format record and the sample data in a RIFF wave file, from
 * memory or from disk, and then hands the samples out in pieces. The inputs are built byte by byte
 * from chunk and riff, so sizes, order and padding can be made right or wrong at will. A
 * successful open makes format, dataSize and read usable; a refused one leaves no format and no
 * data. The last test covers fillFromReader, which fills a buffer of fixed size from a reader.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sound/WaveReader.h"
#include "sound/SoundClip.h"
#include "SoundTestFiles.h"

using namespace soundtest;

namespace {

Bytes fmt16() { return chunk("fmt ", pcmFormat(1, 22050, 16)); }
Bytes fmt8() { return chunk("fmt ", pcmFormat(1, 11025, 8)); }

// A non-PCM format chunk: the record, the extra size and `extra` bytes.
Bytes extendedFormat(uint16_t tag, uint16_t statedExtra, size_t extraBytes) {
  // The stated extra size and the bytes really present are separate arguments, so a record can
  // claim 22 bytes and hold 10. The bytes count up from 0xA0, which lets a test check that each
  // landed at its own index.
  Bytes f = pcmFormat(2, 44100, 16, tag);
  put16(f, statedExtra);
  for (size_t i = 0; i < extraBytes; ++i) f.push_back(static_cast<uint8_t>(0xA0 + i));
  return chunk("fmt ", f);
}

// Drops the last `cut` bytes; a cut larger than the data leaves it empty.
Bytes truncated(Bytes b, size_t cut) {
  // erase, not resize: g++ -O2 cannot prove the new size is smaller and warns
  b.erase(b.end() - static_cast<std::ptrdiff_t>(cut < b.size() ? cut : b.size()), b.end());
  return b;
}

}  // namespace

struct GoodWave {
  const char* name;
  Bytes file;
  uint32_t dataSize;
  Bytes firstBytes;  // what the sample data starts with
};

TEST(WaveReader, FindsFormatAndDataWhereverTheChunksLie) {
  Bytes samples = ramp(10);
  Bytes odd = {1, 2, 3};  // an odd-sized chunk, followed by its pad byte
  // The format may come after the data, unknown chunks are stepped over, and a pad byte or bytes
  // behind the RIFF chunk never count as samples: the odd data chunk reports 3, not 4.
  const GoodWave cases[] = {
      {"plain", riff({fmt16(), chunk("data", samples)}), 10, samples},
      {"LIST before data", riff({fmt16(), chunk("LIST", ramp(26)), chunk("data", samples)}), 10,
       samples},
      {"data before fmt", riff({chunk("data", samples), chunk("fact", ramp(4)), fmt16()}), 10,
       samples},
      {"odd chunk and its pad", riff({chunk("junk", odd), fmt16(), chunk("data", samples)}), 10,
       samples},
      {"odd data chunk", riff({fmt8(), chunk("data", odd)}), 3, odd},
      {"larger fmt chunk", riff({chunk("fmt ", [] { Bytes f = pcmFormat(1, 8000, 8); put16(f, 0); return f; }()),
                                 chunk("data", samples)}),
       10, samples},
      {"bytes after the RIFF chunk", [&] { Bytes b = riff({fmt16(), chunk("data", samples)}); b.push_back(9); return b; }(),
       10, samples},
  };
  for (const GoodWave& c : cases) {
    SCOPED_TRACE(c.name);
    WaveReader reader;
    ASSERT_EQ(reader.openMemory(c.file.data(), static_cast<uint32_t>(c.file.size())), 1);
    ASSERT_NE(reader.format(), nullptr);
    EXPECT_EQ(reader.dataSize(), c.dataSize);
    // The buffer is 16 bytes larger than the data and filled with a marker. The read asks for all
    // of it, must return only dataSize, and must leave the marker behind the samples intact.
    Bytes got(c.dataSize + 16, 0xEE);
    ASSERT_EQ(reader.read(got.data(), static_cast<uint32_t>(got.size())), c.dataSize);
    EXPECT_TRUE(std::equal(c.firstBytes.begin(), c.firstBytes.end(), got.begin()));
    EXPECT_EQ(got[c.dataSize], 0xEE) << "read past the data chunk";
    // A reader at the end of its data returns 0 and does not start over.
    EXPECT_EQ(reader.read(got.data(), 4), 0u);
  }
}

TEST(WaveReader, ReadsThePcmRecordAndTheExtraBytesOfOtherFormats) {
  Bytes pcm = riff({chunk("fmt ", pcmFormat(2, 44100, 16)), chunk("data", ramp(8))});
  WaveReader reader;
  ASSERT_EQ(reader.openMemory(pcm.data(), static_cast<uint32_t>(pcm.size())), 1);
  const WaveFormat* f = reader.format();
  EXPECT_EQ(f->formatTag, 1);
  EXPECT_EQ(f->channels, 2);
  EXPECT_EQ(f->samplesPerSecond, 44100u);
  // Two channels of 2 bytes make blocks of 4, and 44100 * 4 = 176400 bytes per second.
  EXPECT_EQ(f->averageBytesPerSecond, 176400u);
  EXPECT_EQ(f->blockAlign, 4);
  EXPECT_EQ(f->bitsPerSample, 16);
  EXPECT_EQ(f->extraSize, 0);

  Bytes extended = riff({extendedFormat(0xFFFE, 22, 22), chunk("data", ramp(8))});
  // The same reader is opened again, so the new record must replace the old one, extra bytes
  // included.
  ASSERT_EQ(reader.openMemory(extended.data(), static_cast<uint32_t>(extended.size())), 1);
  EXPECT_EQ(reader.format()->formatTag, 0xFFFE);
  EXPECT_EQ(reader.format()->extraSize, 22);
  EXPECT_EQ(reader.format()->extra[0], 0xA0);
  EXPECT_EQ(reader.format()->extra[21], 0xA0 + 21);
}

TEST(WaveReader, RefusesBrokenFiles) {
  Bytes data = chunk("data", ramp(10));
  Bytes good = riff({fmt16(), data});
  struct Broken {
    const char* name;
    Bytes file;
  };
  // Each entry breaks one rule. The LIST size 0xFFFFFFF0 is chosen for its overflow: its contents
  // start at byte 44, and 44 + 0xFFFFFFF0 wraps in 32 bits to 28, which would look like a place
  // inside the file. Cutting 14 bytes off the 18-byte data chunk leaves 4, half a chunk header.
  const Broken cases[] = {
      {"first chunk is not RIFF", riff({fmt16(), data}, "WAVE", "RIFX")},
      {"form type is not WAVE", riff({fmt16(), data}, "AVI ")},
      {"14-byte format chunk", riff({chunk("fmt ", truncated(pcmFormat(1, 22050, 16), 2)), data})},
      {"no format chunk", riff({data})},
      {"no data chunk", riff({fmt16(), chunk("LIST", ramp(12))})},
      {"data size past the end", riff({fmt16(), chunk("data", ramp(10), 4000)})},
      {"data size past the RIFF chunk",
       [&] { Bytes b = riff({fmt16(), chunk("data", ramp(10))}, "WAVE", "RIFF", 4 + 24 + 8 + 4);
             // The RIFF size covers the form type (4), the format chunk (24), the data header (8)
             // and only 4 of the 10 samples. The bytes are all there, but the data runs past its
             // parent chunk.
             return b; }()},
      {"chunk size past the end before data",
       riff({fmt16(), chunk("LIST", ramp(4), 0xFFFFFFF0u), data})},
      {"format size past the end", riff({chunk("fmt ", pcmFormat(1, 22050, 16), 0x7FFFFFFF), data})},
      {"RIFF size past the end", riff({fmt16(), data}, "WAVE", "RIFF", 100000)},
      {"RIFF size below the form type", riff({fmt16(), data}, "WAVE", "RIFF", 2)},
      {"truncated in the samples", truncated(good, 3)},
      {"truncated in a chunk header", truncated(good, 14)},
      {"only the RIFF header", Bytes(good.begin(), good.begin() + 8)},
      {"nothing", Bytes()},
      {"non-PCM without its extra size", riff({chunk("fmt ", pcmFormat(2, 44100, 16, 3)), data})},
      {"non-PCM extra bytes past the chunk", riff({extendedFormat(0xFFFE, 22, 10), data})},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    WaveReader reader;
    EXPECT_EQ(reader.openMemory(c.file.data(), static_cast<uint32_t>(c.file.size())), 0);
    // Nothing half-read may show after a refusal, even when a valid format chunk came before the
    // broken part.
    EXPECT_EQ(reader.format(), nullptr);
    EXPECT_EQ(reader.dataSize(), 0u);
    uint8_t byte = 0;
    EXPECT_EQ(reader.read(&byte, 1), 0u);
  }
}

TEST(WaveReader, OpensFilesAndRewindsToTheStartOfTheData) {
  TempFolder folder;
  Bytes samples = ramp(100);
  std::string path = folder.file("kvn-soundfx/ok.wav");
  writeFile(path, riff({fmt16(), chunk("LIST", ramp(9)), chunk("data", samples)}));
  std::string cut = folder.file("kvn-soundfx/cut.wav");
  // Half of the 100 sample bytes are gone while the header still promises them all.
  writeFile(cut, truncated(riff({fmt16(), chunk("data", samples)}), 50));

  WaveReader reader;
  // One reader goes through both failures before the good file, so a failed open must not spoil
  // the next one.
  EXPECT_EQ(reader.open(folder.file("missing.wav").c_str()), 0);
  EXPECT_EQ(reader.open(cut.c_str()), 0);
  ASSERT_EQ(reader.open(path.c_str()), 1);
  EXPECT_EQ(reader.dataSize(), 100u);

  uint8_t part[30];
  ASSERT_EQ(reader.read(part, 30), 30u);
  ASSERT_EQ(reader.read(part, 30), 30u);
  // The second read goes on at byte 30, and 100 - 60 = 40 bytes remain. After the rewind the same
  // read starts at byte 0 again.
  EXPECT_EQ(part[0], samples[30]);
  EXPECT_EQ(reader.remaining(), 40u);
  ASSERT_EQ(reader.rewind(), 1);
  ASSERT_EQ(reader.read(part, 30), 30u);
  EXPECT_EQ(part[0], samples[0]);
}

TEST(WaveReader, FillRepeatsOrPadsWithTheFormatsSilence) {
  Bytes eight = riff({fmt8(), chunk("data", {10, 20, 30})});
  Bytes sixteen = riff({fmt16(), chunk("data", {10, 20})});
  WaveReader reader;
  uint8_t buffer[8];

  ASSERT_EQ(reader.openMemory(eight.data(), static_cast<uint32_t>(eight.size())), 1);
  fillFromReader(&reader, buffer, 8, 0);
  // Unsigned 8-bit samples are silent at 0x80, their midpoint, whereas signed 16-bit samples are
  // silent at 0. Padding with the wrong one would be heard as a click.
  EXPECT_EQ(Bytes(buffer, buffer + 8), (Bytes{10, 20, 30, 0x80, 0x80, 0x80, 0x80, 0x80}));
  // The fill before this one used up all three samples and nothing rewinds here, so fillFromReader
  // has to go back to the start itself. With the last argument 1 it does so whenever the data
  // ends: 3 + 3 + 2 bytes make 8.
  fillFromReader(&reader, buffer, 8, 1);
  EXPECT_EQ(Bytes(buffer, buffer + 8), (Bytes{10, 20, 30, 10, 20, 30, 10, 20}));

  ASSERT_EQ(reader.openMemory(sixteen.data(), static_cast<uint32_t>(sixteen.size())), 1);
  fillFromReader(&reader, buffer, 4, 0);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{10, 20, 0, 0}));
}
