// The sound output: opens the platform's sound device and makes clips from
// wave files.
#pragma once

#include <cstdint>

class SoundClip;

enum SoundResult : int {
  kSoundOk = 1,
  kSoundNotInitialised = -1,  // no device
  kSoundInvalidArgument = -2, // no path, no place or a count below 1
  kSoundBadFile = -3,         // missing, malformed or empty wave file
  kSoundNoBuffer = -4,        // the platform refused the format or the memory
};

class WaveReader;

// Whether the sound output can play the wave file open in reader, by the
// rules makeClip follows: kSoundOk; kSoundBadFile when there is no format
// or no sample data; kSoundNoBuffer for a format it cannot play (not PCM,
// or samples, channels or a rate the platform refuses, or less than one
// sample frame). The level checker asks the same question.
SoundResult playableWave(const WaveReader& reader);

class SoundDevice {
 public:
  SoundDevice() = default;
  ~SoundDevice();  // closes
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Releases a device opened before and opens the output with the given
  // format. The caller does not check the result; isOpen() tells.
  void open(int channels, int samplesPerSecond, int bitsPerSample);
  // Reads the whole data chunk of a wave file into count playback buffers
  // (at most SoundClip::kMaxBuffers). On kSoundOk *place holds the new clip.
  SoundResult makeClip(SoundClip** place, const char* path, uint32_t flags, uint32_t count);
  void close();
  int isOpen() const { return opened; }

 private:
  int opened = 0;
};
