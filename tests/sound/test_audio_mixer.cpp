#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio_mixer.h"

using platform::audio::ClipTable;
using platform::audio::convertToOutput;

namespace {

// A stereo clip of `frames` frames, every sample `value`.
int16_t* constantClip(uint32_t frames, int16_t value) {
  int16_t* s = static_cast<int16_t*>(std::malloc(frames * 2 * sizeof(int16_t)));
  for (uint32_t i = 0; i < frames * 2; ++i) s[i] = value;
  return s;
}

}  // namespace

TEST(AudioMixer, SumsPlayingClipsWithSaturation) {
  ClipTable table;
  int loud = table.add(constantClip(100, 30000), 100);
  int louder = table.add(constantClip(100, 20000), 100);
  int low = table.add(constantClip(100, -30000), 100);
  int lower = table.add(constantClip(100, -20000), 100);
  std::vector<int16_t> out(8);

  table.play(loud, 0);
  table.play(louder, 0);
  table.mix(out.data(), 4);
  EXPECT_EQ(out[0], 32767);
  table.stop(loud);
  table.stop(louder);
  table.play(low, 0);
  table.play(lower, 0);
  table.mix(out.data(), 4);
  EXPECT_EQ(out[7], -32768);
  table.play(loud, 0);  // 30000 - 30000 - 20000
  table.mix(out.data(), 4);
  EXPECT_EQ(out[0], -20000);
  table.clear();
}

TEST(AudioMixer, OnceStopsAtTheEndAndLoopStartsOver) {
  ClipTable table;
  int once = table.add(constantClip(3, 100), 3);
  int looping = table.add(constantClip(4, 1), 4);
  std::vector<int16_t> out(20);
  table.play(once, 0);
  table.play(looping, 1);
  table.mix(out.data(), 10);
  EXPECT_EQ(out[4], 101);  // frame 2: both
  EXPECT_EQ(out[6], 1);    // frame 3: the short clip is over
  EXPECT_EQ(out[19], 1);   // frame 9: the loop goes on
  EXPECT_EQ(table.isPlaying(once), 0);
  EXPECT_EQ(table.find(once)->position, 3u);
  EXPECT_EQ(table.isPlaying(looping), 1);
  EXPECT_EQ(table.find(looping)->position, 2u);  // 10 frames of a 4-frame loop

  table.advance(1000001);
  EXPECT_EQ(table.find(looping)->position, 3u);
  table.rewind(once);
  table.play(once, 0);
  table.advance(2);
  EXPECT_EQ(table.isPlaying(once), 1);
  table.advance(1);
  EXPECT_EQ(table.isPlaying(once), 0);
  table.clear();
}

TEST(AudioMixer, RemovedIdsStayDeadWhenTheirSlotIsReused) {
  ClipTable table;
  int first = table.add(constantClip(4, 1), 4);
  std::free(table.remove(first));
  int second = table.add(constantClip(4, 1), 4);
  EXPECT_NE(first, second);
  EXPECT_EQ(table.play(first, 0), 0);
  EXPECT_EQ(table.remove(first), nullptr);
  EXPECT_EQ(table.play(second, 0), 1);
  EXPECT_EQ(table.count(), 1);
  for (int i = 1; i < ClipTable::kCapacity; ++i) EXPECT_GE(table.add(constantClip(1, 0), 1), 0);
  EXPECT_EQ(table.add(constantClip(1, 0), 1), -1);
  table.clear();
  EXPECT_EQ(table.count(), 0);
}

TEST(AudioMixer, ConvertsEightBitMonoToSixteenBitStereo) {
  const uint8_t pcm[] = {0x80, 0xFF, 0x00, 0x80};
  int16_t* out = nullptr;
  ASSERT_EQ(convertToOutput(pcm, 4, 44100, 8, 1, &out), 4u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  EXPECT_GT(out[2], 32000);
  EXPECT_EQ(out[2], out[3]);
  EXPECT_LT(out[4], -32000);
  std::free(out);
}

TEST(AudioMixer, RefusesFormatsItCannotPlay) {
  std::vector<uint8_t> pcm(4096, 0x80);
  struct Case {
    const char* name;
    uint32_t bytes;
    int rate, bits, channels;
  };
  const Case cases[] = {
      {"24 bits", 4096, 44100, 24, 2}, {"3 channels", 4096, 44100, 16, 3},
      {"0 channels", 4096, 44100, 16, 0}, {"rate too low", 4096, 1, 8, 1},
      {"rate too high", 4096, 1000000, 16, 2}, {"no bytes", 0, 44100, 16, 2},
      {"less than a frame", 3, 44100, 16, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t* out = reinterpret_cast<int16_t*>(1);
    EXPECT_EQ(convertToOutput(pcm.data(), c.bytes, c.rate, c.bits, c.channels, &out), 0u);
    EXPECT_EQ(out, nullptr);
  }
}
