/*
 * Plays the game's clips without a device: one table of clips is moved along the manual clock, and
 * what the game asks of the output goes into a fixed-size record for tests to read. No thread or
 * timer moves the clips, so calls that start, stop, rewind or query playback first catch up with
 * the clock and then act. Clips are made only while the output is open, and closing it clears the
 * table. All functions work on one static state, which outlives a test until it is reset.
 */
#include "platform/headless/headless_sound.h"

#include <cstdlib>

#include "platform/audio_mixer.h"
#include "platform/platform.h"

namespace {

struct HeadlessSound {
  platform::audio::ClipTable clips;
  int open = 0;
  int deviceAvailable = 1;
  uint32_t lastMs = 0;  // the manual clock when the clips were last moved on
  headless::SoundRequest requests[headless::kSoundRequestCapacity];
  int requestCount = 0;
  int requestsLost = 0;
};
HeadlessSound state;

// Keeps the oldest requests, not the newest: with 1024 recorded, the next one only raises
// requestsLost, so an index a test already holds still names the same request.
void record(headless::SoundRequestKind kind, int clip, int value) {
  if (state.requestCount >= headless::kSoundRequestCapacity) {
    ++state.requestsLost;
    return;
  }
  state.requests[state.requestCount++] = headless::SoundRequest{kind, clip, value};
}

// Moves every playing clip on by the manual-clock time since the last call.
// Frames are counted from absolute milliseconds so that no rounding builds
// up; a clock that went back (a test reset it) counts as no time.
void catchUp() {
  uint32_t now = platform::wallClockMs();
  if (now > state.lastMs) {
    // Widened first, since 32 bits would overflow after about 97 seconds. Going from 9 to 10 ms at
    // 44100 gives 441 - 396 = 45 frames; ten separate 1 ms steps still add up to 441, where
    // rounding each alone would give 440.
    uint64_t to = static_cast<uint64_t>(now) * platform::audio::kOutputRate / 1000;
    uint64_t from = static_cast<uint64_t>(state.lastMs) * platform::audio::kOutputRate / 1000;
    uint64_t frames = to - from;
    while (frames > 0) {
      // A clock jump of more than about 13.5 hours exceeds 0x7FFFFFFF frames and is passed on in
      // several steps.
      uint32_t n = frames > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<uint32_t>(frames);
      state.clips.advance(n);
      frames -= n;
    }
  }
  // Also taken over when the clock went back: after 500, 100, 150 the last call moves the clips by
  // 50 ms.
  state.lastMs = now;
}

// The headless output has no callback: streams are read ahead on the
// calling thread, just before they are heard.
void fillStreams() { state.clips.fillStreams(platform::audio::TableLock()); }

}  // namespace

namespace platform {

// An output that is already open answers 1 whatever format is asked; the format and the device
// count only for the step from closed to open. A refused open is recorded too, with value 0.
int soundOpen(int samplesPerSecond, int bitsPerSample, int channels) {
  int ok = state.open;
  if (!ok && state.deviceAvailable && samplesPerSecond == audio::kOutputRate &&
      bitsPerSample == audio::kOutputBits && channels == audio::kOutputChannels) {
    ok = 1;
    state.open = 1;
    state.lastMs = wallClockMs();
  }
  record(headless::kSoundOpened, -1, ok);
  return ok;
}

void soundClose() {
  record(headless::kSoundClosed, -1, 0);
  state.clips.clear();
  state.open = 0;
}

// The id stays -1 when the output is closed, the PCM converts to no frames or the table refuses
// the clip. The request is recorded in each case, with the source size capped to fit an int.
int soundCreateClip(const uint8_t* pcm, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                    int channels) {
  int id = -1;
  if (state.open) {
    catchUp();
    int16_t* samples = nullptr;
    uint32_t frames =
        audio::convertToOutput(pcm, bytes, samplesPerSecond, bitsPerSample, channels, &samples);
    if (frames > 0) id = state.clips.add(samples, frames);
  }
  record(headless::kSoundCreated, id, static_cast<int>(bytes > 0x7FFFFFFFu ? 0x7FFFFFFFu : bytes));
  return id;
}

int soundCreateStream(const SoundSource& source, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                      int channels) {
  int id = -1;
  if (state.open) {
    catchUp();
    id = state.clips.addStream(source, bytes, samplesPerSecond, bitsPerSample, channels);
    // Read ahead at once, so that the stream has samples before its first play.
    if (id >= 0) fillStreams();
  }
  record(headless::kSoundStreamed, id, static_cast<int>(bytes > 0x7FFFFFFFu ? 0x7FFFFFFFu : bytes));
  return id;
}

void soundDestroyClip(int clip) {
  record(headless::kSoundDestroyed, clip, 0);
  // The table gives up the samples and they are freed here; free accepts null.
  std::free(state.clips.remove(clip));
}

int soundPlay(int clip, int loop) {
  record(headless::kSoundPlayed, clip, loop ? 1 : 0);
  // Time that passed before the play must be used up first; otherwise the next catch-up would
  // charge it to this clip and start it, say, a second in.
  catchUp();
  const int ok = state.clips.play(clip, loop);
  // After play, so that a stream just started is topped up before the clock moves it.
  fillStreams();
  return ok;
}

void soundStop(int clip) {
  record(headless::kSoundStopped, clip, 0);
  catchUp();
  state.clips.stop(clip);
}

void soundRewind(int clip) {
  record(headless::kSoundRewound, clip, 0);
  // Before the rewind, or the time already passed would be added to the new position 0.
  catchUp();
  state.clips.rewind(clip);
}

int soundIsPlaying(int clip) {
  catchUp();
  return state.clips.isPlaying(clip);
}

int soundBufferFrames() { return 0; }

uint32_t soundUnderruns() { return state.clips.underruns(); }

}  // namespace platform

namespace headless {

int soundRequestCount() { return state.requestCount; }

const SoundRequest* soundRequest(int index) {
  if (index < 0 || index >= state.requestCount) return nullptr;
  return &state.requests[index];
}

int soundRequestsLost() { return state.requestsLost; }

void clearSoundRequests() {
  state.requestCount = 0;
  state.requestsLost = 0;
}

// Requests that no longer fitted the record are not counted. As -1 means any clip, refused
// creations cannot be counted apart from the others.
int countSoundRequests(SoundRequestKind kind, int clip) {
  int n = 0;
  for (int i = 0; i < state.requestCount; ++i) {
    if (state.requests[i].kind == kind && (clip == -1 || state.requests[i].clip == clip)) ++n;
  }
  return n;
}

void setSoundDeviceAvailable(int available) { state.deviceAvailable = available ? 1 : 0; }

void resetSound() {
  state.clips.clear();
  state.open = 0;
  state.deviceAvailable = 1;
  state.lastMs = platform::wallClockMs();
  clearSoundRequests();
}

uint32_t soundClipFrames(int clip) {
  const platform::audio::MixClip* c = state.clips.find(clip);
  return c != nullptr ? c->frames : 0;
}

uint32_t soundClipPosition(int clip) {
  catchUp();
  const platform::audio::MixClip* c = state.clips.find(clip);
  return c != nullptr ? c->position : 0;
}

int soundClipStreamed(int clip) {
  const platform::audio::MixClip* c = state.clips.find(clip);
  // Only the converter tells a stream from a clip converted whole.
  return c != nullptr && c->converter != nullptr ? 1 : 0;
}

// Mixing moves the clips on but not the manual clock, so afterwards they are ahead of it by the
// mixed frames, and later clock time comes on top.
void soundMix(int16_t* out, uint32_t frames) {
  catchUp();
  // As the real output hears it: a device buffer at a time, the read-ahead
  // topped up between two.
  constexpr uint32_t kBuffer = 512;
  // 1200 frames are mixed as 512, 512 and 176.
  for (uint32_t done = 0; done < frames;) {
    const uint32_t n = frames - done < kBuffer ? frames - done : kBuffer;
    fillStreams();
    state.clips.mix(out + static_cast<size_t>(done) * platform::audio::kOutputChannels, n);
    done += n;
  }
}

int soundClipLoops(int clip) {
  const platform::audio::MixClip* c = state.clips.find(clip);
  return c != nullptr ? c->loop : 0;
}

int soundClipCount() { return state.clips.count(); }

}  // namespace headless
