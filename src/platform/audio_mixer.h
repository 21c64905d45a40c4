// Shared by both back ends: the conversion of a clip's PCM to the output
// format and the table of converted clips that the mixer plays.
#pragma once

#include <cstdint>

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

// One converted clip.
struct MixClip {
  int16_t* samples = nullptr;  // frames * 2 values, left then right
  uint32_t frames = 0;
  uint32_t position = 0;       // next frame to play
  int playing = 0;
  int loop = 0;
  uint32_t generation = 0;     // part of the id, so a freed id stays dead
  int used = 0;
};

// A fixed table of clips. Not locked: the SDL back end locks its audio
// device around every call.
class ClipTable {
 public:
  static constexpr int kCapacity = 32;

  // Takes ownership of samples (from std::malloc). Returns the clip id, or
  // -1 when the table is full (samples are freed then).
  int add(int16_t* samples, uint32_t frames);
  // Takes the clip out of the table and hands back its samples for the
  // caller to free outside any lock; null for an unknown id.
  int16_t* remove(int id);
  int play(int id, int loop);
  void stop(int id);
  void rewind(int id);
  int isPlaying(int id) const;
  const MixClip* find(int id) const;
  int count() const;  // clips alive

  // Sums frames of every playing clip into out (interleaved stereo) with
  // saturation and moves the clips on; clips that run out stop at their
  // end, looping clips start over.
  void mix(int16_t* out, uint32_t frames);
  // Moves the playing clips on by frames without making sound.
  void advance(uint32_t frames);
  // Empties the table; each clip's samples are freed.
  void clear();

 private:
  MixClip* lookup(int id);
  MixClip clips[kCapacity];
  uint32_t nextGeneration = 1;
};

}  // namespace platform::audio
