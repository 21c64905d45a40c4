#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "sound/WaveReader.h"

using platform::audio::ClipTable;
using platform::audio::Limiter;
using platform::audio::convertToOutput;

namespace {

// A stereo clip of `frames` frames, every sample `value`.
int16_t* constantClip(uint32_t frames, int16_t value) {
  int16_t* s = static_cast<int16_t*>(std::malloc(frames * 2 * sizeof(int16_t)));
  for (uint32_t i = 0; i < frames * 2; ++i) s[i] = value;
  return s;
}

}  // namespace

TEST(AudioMixer, SumsQuietClipsExactly) {
  ClipTable table;
  int a = table.add(constantClip(100, 12000), 100);
  int b = table.add(constantClip(100, 10000), 100);
  int c = table.add(constantClip(100, -30000), 100);
  std::vector<int16_t> out(8);
  table.play(a, 0);
  table.play(b, 0);
  table.mix(out.data(), 4);
  EXPECT_EQ(out[0], 22000);
  EXPECT_EQ(out[7], 22000);
  table.stop(b);
  table.play(c, 0);  // 12000 - 30000
  table.mix(out.data(), 4);
  EXPECT_EQ(out[0], -18000);
  table.clear();
}

// Six clips at full scale at once: the sum is limited below full scale,
// never cut off at it, and once the loud part is over the gain comes back,
// so a quiet sound passes unchanged again.
TEST(AudioMixer, LoudMixesAreLimitedInsteadOfClipped) {
  ClipTable table;
  const uint32_t loud = 4410;  // 0.1 s
  int clips[6];
  for (int i = 0; i < 6; ++i) {
    int16_t* square = static_cast<int16_t*>(std::malloc(loud * 2 * sizeof(int16_t)));
    for (uint32_t f = 0; f < loud * 2; ++f) square[f] = (f / 2 / 50) % 2 ? -32768 : 32767;
    clips[i] = table.add(square, loud);
    table.play(clips[i], 0);
  }
  int quiet = table.add(constantClip(44100, 1000), 44100);
  table.play(quiet, 0);
  std::vector<int16_t> out(44100 * 2);
  table.mix(out.data(), 44100);
  int peak = 0, pinned = 0;
  for (uint32_t i = 0; i < loud * 2; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    pinned += out[i] == 32767 || out[i] == -32768;
  }
  EXPECT_EQ(pinned, 0);
  EXPECT_LE(peak, Limiter::kThreshold);
  EXPECT_GT(peak, Limiter::kThreshold - 100);  // limited, not turned down
  EXPECT_EQ(out[44099 * 2], 1000);             // 0.9 s later: unchanged again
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

namespace {

// 16-bit mono PCM bytes in memory, handed out as a streamed clip reads them.
struct MemorySource {
  std::vector<uint8_t> bytes;
  uint32_t at = 0;
  int reads = 0;
  uint32_t largestRead = 0;
  static uint32_t read(void* user, uint8_t* out, uint32_t size) {
    MemorySource& s = *static_cast<MemorySource*>(user);
    const uint32_t n = std::min<uint32_t>(size, static_cast<uint32_t>(s.bytes.size()) - s.at);
    std::copy(s.bytes.begin() + s.at, s.bytes.begin() + s.at + n, out);
    s.at += n;
    ++s.reads;
    s.largestRead = std::max(s.largestRead, size);
    return n;
  }
  static int seek(void* user, uint32_t offset) {
    MemorySource& s = *static_cast<MemorySource*>(user);
    s.at = std::min<uint32_t>(offset, static_cast<uint32_t>(s.bytes.size()));
    return 1;
  }
  platform::SoundSource source() {
    platform::SoundSource out;
    out.user = this;
    out.read = read;
    out.seek = seek;
    return out;
  }
};

// A 2 s melody at 22050 Hz, as the music tracks are made.
std::vector<uint8_t> melody() {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 44100; ++i) {
    const int v = static_cast<int>(12000 * std::sin(i * (0.05 + (i / 5000) * 0.01)));
    bytes.push_back(static_cast<uint8_t>(v & 0xff));
    bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
  }
  return bytes;
}

// Mixes as the real output does: a 512-frame buffer at a time, with the
// streamed clips read ahead between two buffers.
std::vector<int16_t> mixed(ClipTable& table, uint32_t frames) {
  std::vector<int16_t> out(frames * 2);
  for (uint32_t done = 0; done < frames;) {
    const uint32_t n = std::min<uint32_t>(512, frames - done);
    table.fillStreams(platform::audio::TableLock());
    table.mix(out.data() + done * 2, n);
    done += n;
  }
  return out;
}

}  // namespace

// A streamed clip sounds as the same clip converted whole, whatever happens
// to it: played on, stopped and resumed, moved on without sound, rewound,
// looped over its end. It reads its source a few kilobytes at a time, and
// only as far ahead as its read-ahead holds.
TEST(AudioMixer, AStreamedClipSoundsAsTheWholeClip) {
  MemorySource src;
  src.bytes = melody();
  int16_t* samples = nullptr;
  const uint32_t frames = convertToOutput(src.bytes.data(), static_cast<uint32_t>(src.bytes.size()), 22050, 16, 1,
                                          &samples);
  ASSERT_EQ(frames, 88200u);
  ClipTable whole, streamed;
  const int w = whole.add(samples, frames);
  const int s = streamed.addStream(src.source(), static_cast<uint32_t>(src.bytes.size()), 22050, 16, 1);
  ASSERT_GE(s, 0);
  EXPECT_EQ(streamed.find(s)->frames, frames);
  EXPECT_EQ(src.reads, 0);  // nothing is read before it plays

  auto both = [&](auto action) {
    action(whole, w);
    action(streamed, s);
  };
  // After a jump the resampler starts afresh: its first few frames differ
  // from the whole conversion's, which had the frames before them.
  auto same = [&](uint32_t n, const char* when, uint32_t settling = 0) {
    SCOPED_TRACE(when);
    const std::vector<int16_t> a = mixed(whole, n), b = mixed(streamed, n);
    int differ = 0;
    for (size_t i = settling * 2; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(whole.find(w)->position, streamed.find(s)->position);
    EXPECT_EQ(whole.isPlaying(w), streamed.isPlaying(s));
  };
  both([](ClipTable& t, int id) { t.play(id, 0); });
  same(1000, "the start");
  // Read so far: the read-ahead and what was heard (22050 Hz mono: one
  // input byte per output frame), and one piece more at most.
  EXPECT_LE(src.at, platform::audio::kRingFrames + 1000u + 4096u);
  same(30000, "played on");
  both([](ClipTable& t, int id) { t.stop(id); });
  same(500, "stopped");
  both([](ClipTable& t, int id) { t.play(id, 0); });
  same(2000, "resumed");
  both([](ClipTable& t, int) { t.advance(20000); });
  same(3000, "after a stretch without sound", 16);
  EXPECT_EQ(streamed.underruns(), 0u);
  both([](ClipTable& t, int id) {
    t.rewind(id);
    t.play(id, 1);
  });
  same(frames - 700, "rewound and looping");
  same(5000, "over the end of the loop");
  both([](ClipTable& t, int id) { t.play(id, 0); });
  same(frames, "played out once");
  EXPECT_EQ(streamed.isPlaying(s), 0);
  EXPECT_LE(src.largestRead, 4096u);
  EXPECT_EQ(streamed.remove(s), nullptr);  // nothing whole to free
  whole.clear();
}

// A looping streamed clip shorter than its read-ahead goes round the ring
// more than once and still sounds as the whole clip looping.
TEST(AudioMixer, AShortLoopingStreamSoundsAsTheWholeClip) {
  MemorySource src;
  src.bytes = melody();
  src.bytes.resize(2 * 7000);  // 7000 input frames: 14000 output frames, under half the read-ahead
  int16_t* samples = nullptr;
  const uint32_t frames = convertToOutput(src.bytes.data(), static_cast<uint32_t>(src.bytes.size()), 22050, 16, 1,
                                          &samples);
  ASSERT_EQ(frames, 14000u);
  ASSERT_LT(2 * frames, platform::audio::kRingFrames);
  ClipTable whole, streamed;
  const int w = whole.add(samples, frames);
  const int s = streamed.addStream(src.source(), static_cast<uint32_t>(src.bytes.size()), 22050, 16, 1);
  whole.play(w, 1);
  streamed.play(s, 1);
  const std::vector<int16_t> a = mixed(whole, 5 * frames + 123), b = mixed(streamed, 5 * frames + 123);
  int differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(streamed.underruns(), 0u);
  whole.clear();
  streamed.clear();
}

// The mix (the audio callback) only copies what was read ahead: it never
// reads the source, and when the read-ahead runs dry it plays silence,
// counts the underrun and goes on from where the clip is once read again.
TEST(AudioMixer, TheMixNeverReadsAStreamedSource) {
  MemorySource src;
  src.bytes = melody();
  ClipTable table;
  const int s = table.addStream(src.source(), static_cast<uint32_t>(src.bytes.size()), 22050, 16, 1);
  ASSERT_GE(s, 0);
  table.play(s, 0);
  std::vector<int16_t> out(2 * 512);
  table.mix(out.data(), 512);  // nothing read ahead yet
  EXPECT_EQ(src.reads, 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), static_cast<long>(out.size()));
  EXPECT_EQ(table.underruns(), 1u);
  EXPECT_EQ(table.find(s)->position, 512u);  // the clip's time went on

  table.fillStreams(platform::audio::TableLock());
  const int readsAhead = src.reads;
  EXPECT_GT(readsAhead, 0);
  for (int i = 0; i < 20; ++i) table.mix(out.data(), 512);
  EXPECT_EQ(src.reads, readsAhead);
  EXPECT_EQ(table.underruns(), 1u);
  EXPECT_NE(std::count(out.begin(), out.end(), 0), static_cast<long>(out.size()));
  EXPECT_EQ(table.find(s)->position, 21u * 512u);
  table.clear();
}

// The loudest clips the game ships, six at once with their loudest moments
// together (the trace beep over the music drove samples to full scale):
// the mix stays below full scale and is never cut off.
TEST(AudioMixer, TheLoudestShippedClipsTogetherNeverClip) {
  namespace fs = std::filesystem;
  struct Clip {
    std::string name;
    int16_t* samples;
    uint32_t frames, peakFrame;
    int peak;
  };
  std::vector<Clip> clips;
  for (const char* folder : {"kvn-music", "kvn-soundfx", "kvnze-soundfx"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(KORVANE_GAME_DIR) / folder)) {
      if (entry.path().extension() != ".wav") continue;
      WaveReader reader;
      ASSERT_EQ(reader.open(entry.path().string().c_str()), 1) << entry.path();
      std::vector<uint8_t> pcm(reader.dataSize());
      ASSERT_EQ(reader.read(pcm.data(), reader.dataSize()), reader.dataSize());
      const WaveFormat& f = *reader.format();
      Clip c{entry.path().filename().string(), nullptr, 0, 0, 0};
      c.frames = convertToOutput(pcm.data(), reader.dataSize(), static_cast<int>(f.samplesPerSecond),
                                 f.bitsPerSample, f.channels, &c.samples);
      ASSERT_GT(c.frames, 0u) << c.name;
      for (uint32_t i = 0; i < c.frames * 2; ++i) {
        if (std::abs(static_cast<int>(c.samples[i])) > c.peak) {
          c.peak = std::abs(static_cast<int>(c.samples[i]));
          c.peakFrame = i / 2;
        }
      }
      clips.push_back(c);
    }
  }
  ASSERT_GE(clips.size(), 6u);
  std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.peak > b.peak; });
  for (size_t i = 6; i < clips.size(); ++i) std::free(clips[i].samples);
  clips.resize(6);
  // Started one after the other so that their peaks fall on one frame.
  std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.peakFrame > b.peakFrame; });
  int sumOfPeaks = 0;
  ClipTable table;
  for (size_t i = 0; i < clips.size(); ++i) {
    sumOfPeaks += clips[i].peak;
    table.play(table.add(clips[i].samples, clips[i].frames), 0);
    const uint32_t next = i + 1 < clips.size() ? clips[i + 1].peakFrame : 0;
    // The last one leaves a second before the peak, where there is one.
    table.advance(i + 1 < clips.size() ? clips[i].peakFrame - next : std::min(clips[i].peakFrame, 44100u));
  }
  EXPECT_GT(sumOfPeaks, 32767);  // summed plainly, they would clip
  // From a second before the common peak (or the start) to a second after.
  const std::vector<int16_t> out = mixed(table, 2 * 44100);
  int peak = 0, pinned = 0;
  for (int16_t v : out) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    pinned += v == 32767 || v == -32768;
  }
  EXPECT_EQ(pinned, 0);
  EXPECT_LE(peak, Limiter::kThreshold);
  table.clear();
}
