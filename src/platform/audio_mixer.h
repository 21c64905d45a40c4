// Shared by both back ends: the conversion of a clip's PCM to the output
// format and the table of converted clips that the mixer plays.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform::audio {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputBits = 16;
// The longest clip kept: 20 minutes of output.
constexpr uint32_t kMaxClipFrames = static_cast<uint32_t>(kOutputRate) * 60u * 20u;

// Converts PCM (8-bit unsigned or 16-bit signed little-endian samples, 1 or
// 2 channels, 4000 to 192000 Hz) to interleaved 16-bit stereo at 44100 Hz.
// Returns the frames made and sets *out to memory from std::malloc (the
// caller frees it); 0 when the format cannot be played, nothing is left
// after conversion, it would be too long or memory runs out.
uint32_t convertToOutput(const uint8_t* pcm, uint32_t bytes, int samplesPerSecond,
                         int bitsPerSample, int channels, int16_t** out);

// The output frames that `bytes` of PCM in this format play for once
// converted (a trailing partial frame ignored); 0 when the format cannot
// be played.
uint64_t outputFramesOf(uint32_t bytes, int samplesPerSecond, int bitsPerSample, int channels);

using PcmSource = platform::SoundSource;

// One clip: either converted whole (samples) or streamed, converted a
// small piece at a time from its source while it plays.
struct MixClip {
  int16_t* samples = nullptr;  // whole: frames * 2 values, left then right; null when streamed
  uint32_t frames = 0;
  uint32_t position = 0;       // next frame to play
  int playing = 0;
  int loop = 0;
  uint32_t generation = 0;     // part of the id, so a freed id stays dead
  int used = 0;

  // A streamed clip.
  PcmSource source;
  void* converter = nullptr;   // the resampler (an SDL_AudioStream)
  int inRate = 0, inBits = 0, inFrameBytes = 0;
  uint32_t converterAt = 0;    // the output frame the converter gives next
  int sourceEnded = 0;         // every byte read and fed
  int flushed = 0;             // the converter was told there is no more

  // The read-ahead of a streamed clip: converted frames waiting to be
  // heard, written by ClipTable::fillStreams and only copied from by mix,
  // so the audio callback never touches the source. ringHead is the clip
  // position of the oldest frame held; past the clip's end a looping
  // clip's read-ahead goes on from its start.
  int16_t* ring = nullptr;
  uint32_t ringRead = 0;       // index of the oldest frame in ring
  uint32_t ringCount = 0;
  uint32_t ringHead = 0;
  uint32_t epoch = 0;          // moves on whenever the read-ahead is dropped
};

// Frames of read-ahead a streamed clip holds: 0.74 s, enough to ride out a
// slow disk between two fills.
constexpr uint32_t kRingFrames = 32768;

// How fillStreams reaches the lock that guards the table against the audio
// callback; both null where no callback runs at the same time.
struct TableLock {
  void* user = nullptr;
  void (*lock)(void* user) = nullptr;
  void (*unlock)(void* user) = nullptr;
};

// Keeps a mix of several loud clips from clipping: a peak limiter with an
// instant attack and a smooth release, linked across both channels. Mixes
// that stay below the threshold pass unchanged.
struct Limiter {
  static constexpr int32_t kThreshold = 29000;  // about -1 dB of full scale
  float gain = 1.0f;  // applied to the current frame
  // Limits n frames of summed stereo into out.
  void apply(const int32_t* sum, int16_t* out, uint32_t frames);
};

// A fixed table of clips. Not locked: the SDL back end locks its audio
// device around every call.
class ClipTable {
 public:
  static constexpr int kCapacity = 32;

  // Takes ownership of samples (from std::malloc). Returns the clip id, or
  // -1 when the table is full (samples are freed then).
  int add(int16_t* samples, uint32_t frames);
  // A streamed clip of `bytes` PCM bytes from source in the given format.
  // The source must live until the clip is removed. Returns the clip id, or
  // -1 (a format that cannot be played, no converter, a full table).
  int addStream(const PcmSource& source, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                int channels);
  // Takes the clip out of the table and hands back its whole samples for
  // the caller to free outside any lock (null for a streamed clip, whose
  // converter is freed here, and for an unknown id).
  int16_t* remove(int id);
  int play(int id, int loop);
  void stop(int id);
  void rewind(int id);
  int isPlaying(int id) const;
  const MixClip* find(int id) const;
  int count() const;  // clips alive

  // Sums frames of every playing clip into out (interleaved stereo),
  // through the limiter, and moves the clips on; clips that run out stop
  // at their end, looping clips start over.
  void mix(int16_t* out, uint32_t frames);
  // Moves the playing clips on by frames without making sound.
  void advance(uint32_t frames);
  // Empties the table; each clip's samples are freed.
  void clear();
  // Reads and converts ahead for every streamed clip until its read-ahead
  // is full, from the clip's current position. The file reads happen with
  // the lock released, so the callback never waits for a disk; only the
  // copy of each converted piece into the ring holds it. Must not run at
  // the same time as add, addStream, remove or clear, nor from the
  // callback. Returns the frames converted.
  uint32_t fillStreams(const TableLock& lock);
  // Mixes that found a playing streamed clip's read-ahead short (silence
  // was heard instead); counted from the table's start.
  uint32_t underruns() const { return underrunCount; }

 private:
  MixClip* lookup(int id);
  int take(MixClip** clip);
  MixClip clips[kCapacity];
  uint32_t nextGeneration = 1;
  uint32_t underrunCount = 0;
  Limiter limiter;
};

}  // namespace platform::audio
