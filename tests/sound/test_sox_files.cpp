// Wave files written by a program we did not write (sox) load and play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/LogFile.h"
#include "platform/headless/headless_sound.h"
#include "platform/platform.h"
#include "sound/SoundClip.h"
#include "sound/WaveReader.h"
#include "sound/gvSound.h"
#include "SoundTestFiles.h"

using namespace soundtest;

namespace {

// The shell returns 0 only when it finds the command; its output is thrown away to keep the test
// log readable.
bool haveSox() { return std::system("command -v sox >/dev/null 2>&1") == 0; }

// Makes a tone with sox; returns false when sox failed.
bool makeTone(const std::string& path, int rate, int bits, int channels, const char* length,
              const char* comment) {
  // With -n sox reads no input file and the synth effect produces the sound, so rate, bits and
  // channels describe the output alone. The path goes in single quotes so that spaces in it
  // survive the shell.
  std::string command = "sox -n -r " + std::to_string(rate) + " -b " + std::to_string(bits) +
                        " -c " + std::to_string(channels);
  if (comment != nullptr) command += std::string(" --comment \"") + comment + "\"";
  command += " '" + path + "' synth " + length + " sine 440 >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Puts a LIST chunk in front of the data chunk of a file: sox 14.4 keeps its
// comments out of wave files, but other tools write them there.
Bytes withListBeforeData(const Bytes& file) {
  // Chunks start at byte 12, after the RIFF id, its size and the form type. The loop runs only
  // while a whole 8-byte chunk header is left.
  for (size_t at = 12; at + 8 <= file.size();) {
    // Chunk sizes are little-endian. The top byte is widened to unsigned before the shift, so it
    // cannot run into the sign bit of an int.
    uint32_t size = file[at + 4] | (file[at + 5] << 8) | (file[at + 6] << 16) |
                    (static_cast<uint32_t>(file[at + 7]) << 24);
    if (std::equal(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + 4, "data")) {
      Bytes info = {'I', 'N', 'F', 'O'};
      Bytes comment = chunk("ICMT", Bytes{'t', 'o', 'n', 'e', 0});
      info.insert(info.end(), comment.begin(), comment.end());
      Bytes list = chunk("LIST", info);
      Bytes out(file.begin(), file.begin() + static_cast<long>(at));
      out.insert(out.end(), list.begin(), list.end());
      out.insert(out.end(), file.begin() + static_cast<long>(at), file.end());
      // The RIFF size leaves out its own 8-byte header. It must be written again after the
      // insertion, or it would end before the last samples and the reader would refuse the file.
      uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
      for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
      return out;
    }
    // Chunks are padded to an even length and the pad byte is not in the size: a chunk of 2205
    // bytes moves the position by 8 + 2205 + 1 = 2214.
    at += 8 + size + (size & 1);
  }
  // No data chunk was found. The caller treats the empty result as a failure.
  return Bytes();
}

class SoxFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is, so it has
    // to work without the log having been opened.
    if (!haveSox()) GTEST_SKIP() << "sox is not installed";
    headless::resetSound();
    logPath = folder.file("Korvane.log");
    LogFile::reopen(logPath.c_str());
  }
  void TearDown() override {
    LogFile::reopen(nullptr);
    headless::resetSound();
  }
  TempFolder folder;
  std::string logPath;
};

}  // namespace

TEST_F(SoxFiles, LoadAndPlayForTheirWholeLength) {
  struct Case {
    const char* name;
    int rate, bits, channels;
    const char* length;  // seconds
    uint32_t frames;     // sample frames in the file
    const char* comment;
    bool addList;
  };
  // Frames are rate times length: 22050 * 0.5 = 11025. The odd case gives 11025 * 0.2 = 2205
  // one-byte frames, so its data chunk carries a pad byte that dataSize must not count.
  const Case cases[] = {
      {"8-bit mono 22050 Hz", 22050, 8, 1, "0.5", 11025, nullptr, false},
      {"8-bit stereo 44100 Hz", 44100, 8, 2, "0.25", 11025, nullptr, false},
      {"16-bit mono 44100 Hz", 44100, 16, 1, "0.5", 22050, nullptr, false},
      {"16-bit stereo 22050 Hz", 22050, 16, 2, "0.5", 11025, nullptr, false},
      {"8-bit mono, odd data size", 11025, 8, 1, "0.2", 2205, nullptr, false},
      {"with a comment", 22050, 16, 1, "0.5", 11025, "Korvane test tone", false},
      {"with a LIST chunk before the data", 44100, 16, 2, "0.5", 22050, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::resetSound();
    std::string path = folder.file("kvn-soundfx/tone.wav");
    ASSERT_TRUE(makeTone(path, c.rate, c.bits, c.channels, c.length, c.comment));
    if (c.addList) {
      Bytes spliced = withListBeforeData(readBytes(path));
      ASSERT_FALSE(spliced.empty());
      writeFile(path, spliced);
    }

    WaveReader reader;
    ASSERT_EQ(reader.open(path.c_str()), 1);
    ASSERT_NE(reader.format(), nullptr);
    EXPECT_EQ(reader.format()->formatTag, 1);
    EXPECT_EQ(reader.format()->samplesPerSecond, static_cast<uint32_t>(c.rate));
    EXPECT_EQ(reader.format()->bitsPerSample, c.bits);
    EXPECT_EQ(reader.format()->channels, c.channels);
    // Bytes per frame are bits / 8 times channels, so the 8-bit stereo case has 11025 * 2 = 22050
    // bytes.
    EXPECT_EQ(reader.dataSize(), c.frames * static_cast<uint32_t>(c.bits / 8 * c.channels));

    gvSound sound;
    sound.initSound();
    sound.playSoundFile(1, path.c_str(), 0);
    ASSERT_EQ(sound.isChannelPlaying(1), 1);
    int clip = sound.channelState(1)->clip->buffer(0);
    // Converted to 44100 Hz: the same length in time.
    uint32_t ms = c.frames * 1000u / static_cast<uint32_t>(c.rate);
    // Multiplied before dividing to keep precision: 2205 * 44100 / 11025 = 8820 frames. The
    // largest product here, 22050 * 44100, still fits in 32 bits.
    uint32_t expected = c.frames * 44100u / static_cast<uint32_t>(c.rate);
    EXPECT_EQ(headless::soundClipFrames(clip), expected);
    // Checks 20 ms before the end and again 40 ms after it, so a clip converted to a wrong length
    // fails on one side or the other.
    platform::spinWait(static_cast<int32_t>(ms) - 20);
    EXPECT_EQ(sound.isChannelPlaying(1), 1);
    platform::spinWait(60);
    EXPECT_EQ(sound.isChannelPlaying(1), 0);
  }
  // The log is opened once in SetUp, so this covers all the cases together: none of them logged a
  // failed play.
  EXPECT_EQ(readText(logPath), "");
}

TEST_F(SoxFiles, TwentyFourBitFilesAreReadButNotPlayed) {
  std::string path = folder.file("kvn-soundfx/deep.wav");
  ASSERT_TRUE(makeTone(path, 44100, 24, 2, "0.1", nullptr));
  WaveReader reader;
  ASSERT_EQ(reader.open(path.c_str()), 1);
  // For 24 bits sox writes the extensible format record, whose 22 extra bytes the reader has to
  // accept.
  EXPECT_EQ(reader.format()->formatTag, WaveFormat::kTagExtensible);
  EXPECT_EQ(reader.format()->extraSize, 22);
  // 0.1 s at 44100 Hz is 4410 frames, each of 3 bytes for 2 channels.
  EXPECT_EQ(reader.dataSize(), 4410u * 6u);  // the fact chunk before the data is skipped

  gvSound sound;
  sound.initSound();
  // Reading and playing are separate decisions: the reader accepted this file above, and only the
  // attempt to play it fails and is logged.
  sound.playSoundFile(1, path.c_str(), 0);
  EXPECT_EQ(sound.isChannelPlaying(1), 0);
  EXPECT_EQ(readText(logPath), "\ngvSound::playSoundFile() - Failed to play : " + path);
}
