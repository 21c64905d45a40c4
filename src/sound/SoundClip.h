// One loaded sound: the sample data of a wave file in platform playback
// buffers (gvSound always uses one). Owns the reader it was filled from.
#pragma once

#include <cstdint>

class WaveReader;

class SoundClip {
 public:
  static constexpr uint32_t kMaxBuffers = 4;

  // Takes ownership of the platform clips in buffers (count of them, at
  // most kMaxBuffers) and of reader. bufferBytes is the size of the wave
  // file's data chunk.
  SoundClip(const int* buffers, uint32_t count, uint32_t bufferBytes, WaveReader* reader);
  ~SoundClip();  // destroys the platform clips, closes and deletes the reader
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  // Starts a buffer that is not playing (or a random one when all play)
  // from its current position; flags 1 loops. Returns 1 when it started.
  int play(uint32_t priority, uint32_t flags);
  void stop();    // every buffer; positions stay
  void rewind();  // every buffer back to position 0
  int isPlaying() const;  // 1 if any buffer plays

  uint32_t bufferCount() const { return count; }
  uint32_t bufferSize() const { return bytes; }
  int buffer(uint32_t index) const { return index < count ? buffers[index] : -1; }
  const WaveReader* waveReader() const { return reader; }

 private:
  int buffers[kMaxBuffers] = {-1, -1, -1, -1};
  uint32_t count = 0;
  uint32_t bytes = 0;
  WaveReader* reader = nullptr;
};

// Fills pcm (bytes long) from the reader's sample data: rewinds and reads;
// nothing read gives silence, a short read is repeated when repeatWhenShort
// is set and padded with silence otherwise. Silence is 0x80 for 8-bit
// samples, 0 otherwise.
void fillFromReader(WaveReader* reader, uint8_t* pcm, uint32_t bytes, int repeatWhenShort);
