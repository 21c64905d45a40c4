/*
 * Tests the six channels of gvSound: when a new sound replaces the one on a channel, how stop and
 * resume treat its position, and what is logged when a file cannot be played. The headless backend
 * stands in for real output and records each request, and platform::spinWait moves its clock, so
 * positions can be compared exactly in 44100 Hz frames. One test goes below gvSound and asks
 * SoundDevice for clips directly. A gvSound must have had initSound called before it plays, and
 * the output's availability is set before that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AssetNames.h"
#include "engine/LogFile.h"
#include "platform/headless/headless_sound.h"
#include "platform/platform.h"
#include "sound/SoundClip.h"
#include "sound/SoundDevice.h"
#include "sound/gvSound.h"
#include "SoundTestFiles.h"

using namespace soundtest;

namespace {

// Turns milliseconds into frames at the 44100 Hz output rate, rounding down: 50 ms gives 2205. The
// product is 32-bit, so it holds up to 97391 ms.
constexpr uint32_t framesOf(uint32_t ms) { return ms * 44100u / 1000u; }

class SoundChannels : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::resetSound();
    resetPlaylist();
    logPath = folder.file("Korvane.log");
    LogFile::reopen(logPath.c_str());
    // 22050 Hz mono 16-bit: 22050 frames a second.
    writeFile(folder.file(kSoundHit), simpleWave(1, 22050, 16, 2205));      // 100 ms
    writeFile(folder.file(kSoundTrace), simpleWave(1, 22050, 16, 4410));    // 200 ms
    writeFile(folder.file("kvn-music/track1.wav"), simpleWave(2, 44100, 16, 44100));    // 1 s
    writeFile(folder.file(kMusicMenu), simpleWave(2, 44100, 16, 22050));
    // This 1 s voice file lies outside the kvn-music folder, yet is played on channel 0 like the
    // tracks, which lets the cases below tell music from other sounds there.
    writeFile(folder.file("level/pm/voice.wav"), simpleWave(1, 22050, 8, 22050));
  }
  void TearDown() override {
    LogFile::reopen(nullptr);
    headless::resetSound();
  }
  std::string at(const char* name) { return folder.file(name); }
  std::string log() {
    LogFile::flush();
    return readText(logPath);
  }
  // Returns the backend's number for the first buffer of the channel's clip, or -1 for an empty or
  // invalid channel. Comparing numbers shows whether a clip was replaced or kept.
  int clipId(gvSound& sound, int channel) {
    const SoundChannel* c = sound.channelState(channel);
    return c != nullptr && c->clip != nullptr ? c->clip->buffer(0) : -1;
  }

  TempFolder folder;
  std::string logPath;
};

}  // namespace

TEST_F(SoundChannels, DropsEffectsWhileTheChannelPlaysAndReplacesOtherwise) {
  enum Before { kPlaying, kStopped, kRanOut, kEmpty };
  struct Case {
    const char* name;
    Before before;
    int channel;
    const char* first;
    const char* second;
    int loop;
    bool replaced;
  };
  // A playing channel drops a new effect unless it loops. On channel 0 a music file replaces a
  // playing track while a voice file is dropped, though both are played with loop 0. Once the old
  // sound has been stopped or has run out, any of these requests gets through.
  const Case cases[] = {
      {"effect over a playing effect", kPlaying, 1, kSoundHit, kSoundTrace, 0, false},
      {"the same effect again", kPlaying, 1, kSoundHit, kSoundHit, 0, false},
      {"looping effect over a playing effect", kPlaying, 1, kSoundHit, kSoundTrace, 1, true},
      {"menu music over a playing track", kPlaying, 0, "kvn-music/track1.wav", kMusicMenu, 0, true},
      {"sound message over a playing track", kPlaying, 0, "kvn-music/track1.wav", "level/pm/voice.wav", 0, false},
      {"sound message over a stopped track", kStopped, 0, "kvn-music/track1.wav", "level/pm/voice.wav", 0, true},
      {"effect after the last one ran out", kRanOut, 1, kSoundHit, kSoundHit, 0, true},
      {"effect on an empty channel", kEmpty, 2, nullptr, kSoundHit, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The gvSound of the previous case was destroyed at the end of its pass, so the backend is
    // reset with no clip still in use.
    headless::resetSound();
    gvSound sound;
    sound.initSound();
    if (c.first != nullptr) sound.playSoundFile(c.channel, at(c.first).c_str(), 0);
    if (c.before == kStopped) sound.stopChannel(c.channel);
    // 150 ms outlasts the 100 ms effect, while the 50 ms below ends inside every first sound used
    // here.
    if (c.before == kRanOut) platform::spinWait(150);
    if (c.before == kPlaying) platform::spinWait(50);
    // The old number is taken before the second play, since that play may destroy the clip it
    // belongs to.
    int oldClip = clipId(sound, c.channel);
    headless::clearSoundRequests();

    sound.playSoundFile(c.channel, at(c.second).c_str(), c.loop);

    int newClip = clipId(sound, c.channel);
    ASSERT_NE(newClip, -1);
    EXPECT_EQ(sound.isChannelPlaying(c.channel), 1);
    if (c.replaced) {
      EXPECT_NE(newClip, oldClip);
      EXPECT_EQ(sound.channelState(c.channel)->loop, c.loop);
      EXPECT_EQ(headless::soundClipPosition(newClip), 0u);
      EXPECT_EQ(headless::soundClipLoops(newClip), c.loop);
      // An empty channel has nothing to release, so the order below applies only where a clip was
      // held.
      if (oldClip != -1) {
        // The old clip is stopped, rewound and destroyed before the new one loads.
        ASSERT_GE(headless::soundRequestCount(), 4);
        EXPECT_EQ(headless::soundRequest(0)->kind, headless::kSoundStopped);
        EXPECT_EQ(headless::soundRequest(1)->kind, headless::kSoundRewound);
        EXPECT_EQ(headless::soundRequest(2)->kind, headless::kSoundDestroyed);
        EXPECT_EQ(headless::soundRequest(2)->clip, oldClip);
      }
      // Exactly one clip remains: the replaced one was freed and not merely detached from the
      // channel.
      EXPECT_EQ(headless::soundClipCount(), 1);
    } else {
      EXPECT_EQ(newClip, oldClip);
      EXPECT_EQ(headless::soundRequestCount(), 0) << "a dropped request reads nothing";
      // The old clip has moved on to frame 2205 and was not sent back to 0. With the same effect
      // requested twice, only this tells a dropped request from a restart.
      EXPECT_EQ(headless::soundClipPosition(newClip), framesOf(50));
    }
  }
}

TEST_F(SoundChannels, IgnoresChannelsOutsideZeroToFive) {
  gvSound sound;
  sound.initSound();
  headless::clearSoundRequests();
  // -1 and 6 lie just outside the valid range 0 to 5. Such calls are ignored without a log line or
  // a request to the backend.
  for (int channel : {-1, 6, 100}) {
    sound.playSoundFile(channel, at(kSoundHit).c_str(), 0);
    sound.stopChannel(channel);
    sound.resumeChannel(channel);
    EXPECT_EQ(sound.isChannelPlaying(channel), 0);
  }
  EXPECT_EQ(headless::soundRequestCount(), 0);
  EXPECT_EQ(log(), "");
}

TEST_F(SoundChannels, ChannelsThatNeverHeldAClipAreSilent) {
  gvSound sound;
  sound.initSound();
  // A channel without a clip accepts stop and resume as no-ops, so callers need not check it
  // first.
  for (int channel = 0; channel < gvSound::kChannels; ++channel) {
    EXPECT_EQ(sound.isChannelPlaying(channel), 0);
    sound.stopChannel(channel);
    sound.resumeChannel(channel);
    EXPECT_EQ(sound.isChannelPlaying(channel), 0);
  }
}

TEST_F(SoundChannels, AFileThatCannotBePlayedIsLoggedAndEmptiesTheChannel) {
  writeFile(at("kvn-soundfx/empty.wav"), riff({chunk("fmt ", pcmFormat(1, 22050, 8)), chunk("data", {})}));
  // Format tag 3 needs an extra-size field after the record. The zero added by put16 supplies it,
  // so the header is well formed and what gets refused is the 32-bit sample format itself.
  writeFile(at("kvn-soundfx/float.wav"),
            riff({chunk("fmt ", [] { Bytes f = pcmFormat(1, 22050, 32, 3); put16(f, 0); return f; }()),
                  chunk("data", ramp(64))}));
  gvSound sound;
  sound.initSound();
  // Looping keeps the track playing, so the failed play below meets a busy channel. The track is
  // released before the new file is tried, and the failure therefore leaves the channel empty and
  // does not bring the old music back.
  sound.playSoundFile(0, at("kvn-music/track1.wav").c_str(), 1);
  ASSERT_EQ(sound.isChannelPlaying(0), 1);

  const std::string missing = at("kvn-music/missing.wav");
  sound.playSoundFile(0, missing.c_str(), 0);
  EXPECT_EQ(sound.channelState(0)->clip, nullptr);
  EXPECT_EQ(sound.isChannelPlaying(0), 0);
  EXPECT_EQ(headless::soundClipCount(), 0);

  const std::string empty = at("kvn-soundfx/empty.wav");
  const std::string floats = at("kvn-soundfx/float.wav");
  sound.playSoundFile(1, empty.c_str(), 0);
  sound.playSoundFile(1, floats.c_str(), 0);
  EXPECT_EQ(sound.channelState(1)->clip, nullptr);
  EXPECT_EQ(log(), "\ngvSound::playSoundFile() - Failed to play : " + missing +
                       "\ngvSound::playSoundFile() - Failed to play : " + empty +
                       "\ngvSound::playSoundFile() - Failed to play : " + floats);
}

TEST_F(SoundChannels, WithoutAnOutputNothingPlaysAndEveryPlayIsLogged) {
  // Has to come before initSound, which is where the output is opened. That failure is silent;
  // only the plays are logged.
  headless::setSoundDeviceAvailable(0);
  gvSound sound;
  sound.initSound();
  EXPECT_EQ(log(), "");
  const std::string path = at(kSoundHit);
  sound.playSoundFile(1, path.c_str(), 0);
  // The first failure leaves no clip on the channel, so this call is not dropped as an effect over
  // a playing one and is logged again.
  sound.playSoundFile(1, path.c_str(), 0);
  EXPECT_EQ(sound.isChannelPlaying(1), 0);
  EXPECT_EQ(log(), "\ngvSound::playSoundFile() - Failed to play : " + path +
                       "\ngvSound::playSoundFile() - Failed to play : " + path);
}

TEST_F(SoundChannels, StopKeepsThePositionAndResumeGoesOnFromIt) {
  gvSound sound;
  sound.initSound();
  sound.playSoundFile(0, at("kvn-music/track1.wav").c_str(), 0);
  int track = clipId(sound, 0);
  platform::spinWait(300);
  sound.stopChannel(0);
  EXPECT_EQ(sound.isChannelPlaying(0), 0);
  platform::spinWait(500);  // a pause
  // 300 ms is frame 13230, and the 500 ms pause adds nothing to it.
  EXPECT_EQ(headless::soundClipPosition(track), framesOf(300));

  sound.resumeChannel(0);
  EXPECT_EQ(clipId(sound, 0), track);
  platform::spinWait(600);
  // 300 + 600 ms of playing make frame 39690 of 44100. The next 200 ms would reach 48510, so the
  // position stops at the end.
  EXPECT_EQ(headless::soundClipPosition(track), framesOf(900));
  EXPECT_EQ(sound.isChannelPlaying(0), 1);
  platform::spinWait(200);  // the track ends and stays at its end
  EXPECT_EQ(sound.isChannelPlaying(0), 0);
  EXPECT_EQ(headless::soundClipPosition(track), headless::soundClipFrames(track));
  sound.resumeChannel(0);
  EXPECT_EQ(sound.isChannelPlaying(0), 0) << "a track that ran out does not start over";
}

TEST_F(SoundChannels, ResumeKeepsTheLoopFlagOfTheFirstStart) {
  gvSound sound;
  sound.initSound();
  sound.playSoundFile(5, at(kSoundHit).c_str(), 1);  // 100 ms, looping
  int clip = clipId(sound, 5);
  platform::spinWait(250);
  EXPECT_EQ(sound.isChannelPlaying(5), 1);
  // The effect's 2205 frames become 4410 at 44100 Hz. 250 ms is 11025 frames, so after two full
  // rounds it stands at 11025 % 4410 = 2205.
  EXPECT_EQ(headless::soundClipPosition(clip), framesOf(250) % headless::soundClipFrames(clip));
  sound.stopChannel(5);
  headless::clearSoundRequests();
  sound.resumeChannel(5);
  ASSERT_EQ(headless::soundRequestCount(), 1);
  EXPECT_EQ(headless::soundRequest(0)->kind, headless::kSoundPlayed);
  // resumeChannel takes no loop argument, so the 1 must come from what the channel kept when the
  // sound was started.
  EXPECT_EQ(headless::soundRequest(0)->value, 1);
  // Ten times the length of the effect: it can only still be playing if it loops.
  platform::spinWait(1000);
  EXPECT_EQ(sound.isChannelPlaying(5), 1);
}

TEST_F(SoundChannels, ReleasesEveryClipAndThenTheDeviceAtExit) {
  {
    gvSound sound;
    sound.initSound();
    sound.playSoundFile(0, at("kvn-music/track1.wav").c_str(), 1);
    sound.playSoundFile(1, at(kSoundHit).c_str(), 0);
    sound.playSoundFile(5, at(kSoundTrace).c_str(), 1);
    sound.stopChannel(5);
    // Cleared as the last step in the scope, so that the requests counted below come from the
    // destructor of sound alone.
    headless::clearSoundRequests();
  }
  using headless::SoundRequestKind;
  // Three clips with three requests each, then the close, make 10. The clip on channel 5 was
  // already stopped but gets the same sequence, and the device closes last because the clips
  // depend on it.
  const SoundRequestKind expected[] = {
      headless::kSoundStopped,  headless::kSoundRewound, headless::kSoundDestroyed,
      headless::kSoundStopped,  headless::kSoundRewound, headless::kSoundDestroyed,
      headless::kSoundStopped,  headless::kSoundRewound, headless::kSoundDestroyed,
      headless::kSoundClosed};
  ASSERT_EQ(headless::soundRequestCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(headless::soundRequest(i)->kind, expected[i]) << i;
  EXPECT_EQ(headless::soundClipCount(), 0);
}

TEST_F(SoundChannels, TheDeviceNamesWhyItMakesNoClip) {
  const std::string hit = at(kSoundHit);
  SoundDevice device;
  // A non-null junk value that is never dereferenced. The null check after the bad file shows that
  // makeClip clears the pointer on failure and does not leave it as it was.
  SoundClip* clip = reinterpret_cast<SoundClip*>(this);
  // Asked before open on purpose: a closed device refuses even correct arguments.
  EXPECT_EQ(device.makeClip(&clip, hit.c_str(), 0, 1), kSoundNotInitialised);
  device.open(2, 44100, 16);
  ASSERT_EQ(device.isOpen(), 1);
  EXPECT_EQ(device.makeClip(nullptr, hit.c_str(), 0, 1), kSoundInvalidArgument);
  EXPECT_EQ(device.makeClip(&clip, nullptr, 0, 1), kSoundInvalidArgument);
  // A clip needs at least one buffer, so a count of 0 is refused.
  EXPECT_EQ(device.makeClip(&clip, hit.c_str(), 0, 0), kSoundInvalidArgument);
  EXPECT_EQ(device.makeClip(&clip, at("nothing.wav").c_str(), 0, 1), kSoundBadFile);
  EXPECT_EQ(clip, nullptr);

  // Several buffers of one sound: each play starts one that is not playing.
  ASSERT_EQ(device.makeClip(&clip, hit.c_str(), 0, 2), kSoundOk);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->bufferCount(), 2u);
  // bufferSize counts the bytes of the file's own samples, 2205 frames of 2 bytes, not the 4410
  // frames they become at the output rate.
  EXPECT_EQ(clip->bufferSize(), 2205u * 2u);
  clip->play(0, 0);
  platform::spinWait(50);
  // Buffer 0 is still busy, so this play takes buffer 1. Buffer 0 keeps its place at frame 2205
  // and buffer 1 begins at 0.
  clip->play(0, 0);
  EXPECT_EQ(headless::soundClipPosition(clip->buffer(0)), framesOf(50));
  EXPECT_EQ(headless::soundClipPosition(clip->buffer(1)), 0u);
  EXPECT_EQ(clip->isPlaying(), 1);
  // The caller owns what makeClip returns. Deleting it while it plays releases both buffers.
  delete clip;
  EXPECT_EQ(headless::soundClipCount(), 0);
}

// A music track is streamed from its file as it plays (a few kilobytes at
// a time, nothing converted when it starts); effects are converted whole.
TEST_F(SoundChannels, MusicStreamsFromItsFileAndEffectsAreConvertedWhole) {
  writeFile(at("kvn-music/long.wav"), simpleWave(1, 22050, 16, 22050 * 10));  // 10 s
  gvSound sound;
  sound.initSound();
  headless::clearSoundRequests();
  sound.playSoundFile(0, at("kvn-music/long.wav").c_str(), 0);
  sound.playSoundFile(1, at(kSoundHit).c_str(), 0);
  const int track = clipId(sound, 0), hit = clipId(sound, 1);
  EXPECT_EQ(headless::soundClipStreamed(track), 1);
  EXPECT_EQ(headless::soundClipStreamed(hit), 0);
  EXPECT_EQ(headless::countSoundRequests(headless::kSoundStreamed), 1);
  // 220500 frames at 22050 Hz correspond to 441000 at 44100 Hz. The full length is known at once
  // although the track is streamed.
  EXPECT_EQ(headless::soundClipFrames(track), framesOf(10000));

  // It sounds: the file's ramp of bytes, in time with the clock.
  std::vector<int16_t> out(2 * 4096);
  headless::soundMix(out.data(), 4096);
  int heard = 0;
  for (int16_t v : out) heard += v != 0;
  // 4096 stereo frames are 8192 samples, about 93 ms. The bound of 8000 leaves room for samples
  // that happen to be zero.
  EXPECT_GT(heard, 8000);
  // The two waits together reach the track's 10 s, so it must still play after the first and have
  // ended after the second.
  platform::spinWait(9000);
  EXPECT_EQ(sound.isChannelPlaying(0), 1);
  platform::spinWait(1000);
  EXPECT_EQ(sound.isChannelPlaying(0), 0);
  EXPECT_EQ(log(), "");
}
