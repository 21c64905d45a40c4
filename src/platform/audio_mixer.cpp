#include "platform/audio_mixer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace platform::audio {

uint32_t convertToOutput(const uint8_t* pcm, uint32_t bytes, int samplesPerSecond,
                         int bitsPerSample, int channels, int16_t** out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (pcm == nullptr || bytes == 0) return 0;
  if (bitsPerSample != 8 && bitsPerSample != 16) return 0;
  if (channels != 1 && channels != 2) return 0;
  if (samplesPerSecond < 4000 || samplesPerSecond > 192000) return 0;

  const uint32_t frameBytes = static_cast<uint32_t>(bitsPerSample / 8 * channels);
  const uint32_t inFrames = bytes / frameBytes;
  if (inFrames == 0) return 0;
  const uint64_t expected = static_cast<uint64_t>(inFrames) * kOutputRate /
                            static_cast<uint64_t>(samplesPerSecond);
  if (expected > kMaxClipFrames) return 0;

  SDL_AudioFormat from = bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  SDL_AudioStream* stream = SDL_NewAudioStream(from, static_cast<Uint8>(channels), samplesPerSecond,
                                               AUDIO_S16SYS, kOutputChannels, kOutputRate);
  if (stream == nullptr) return 0;

  // Exactly the expected output is kept. SDL's resampler holds back the last
  // few hundred input frames even when flushed, so silence is fed after the
  // samples to push them out; what comes after them is dropped.
  const uint64_t capacityBytes = expected * kOutputChannels * sizeof(int16_t);
  if (capacityBytes == 0) {
    SDL_FreeAudioStream(stream);
    return 0;
  }
  int16_t* samples = static_cast<int16_t*>(std::malloc(static_cast<size_t>(capacityBytes)));
  if (samples == nullptr) {
    SDL_FreeAudioStream(stream);
    return 0;
  }

  uint64_t gotBytes = 0;
  int ok = 1;
  auto drain = [&]() {
    while (ok && gotBytes < capacityBytes) {
      int available = SDL_AudioStreamAvailable(stream);
      if (available <= 0) break;
      uint64_t room = capacityBytes - gotBytes;
      int want = static_cast<uint64_t>(available) < room ? available : static_cast<int>(room);
      int got = SDL_AudioStreamGet(stream, reinterpret_cast<uint8_t*>(samples) + gotBytes, want);
      if (got < 0) ok = 0;
      if (got <= 0) break;
      gotBytes += static_cast<uint64_t>(got);
    }
  };
  auto feed = [&](const uint8_t* bytesIn, uint32_t count) {
    const uint32_t step = 64u * 1024u;
    for (uint32_t fed = 0; ok && fed < count && gotBytes < capacityBytes;) {
      uint32_t n = count - fed < step ? count - fed : step;
      if (SDL_AudioStreamPut(stream, bytesIn + fed, static_cast<int>(n)) != 0) ok = 0;
      fed += n;
      drain();
    }
  };
  feed(pcm, inFrames * frameBytes);
  uint8_t silence[4096];
  std::memset(silence, bitsPerSample == 8 ? 0x80 : 0x00, sizeof silence);
  uint32_t padBytes = (1024u + static_cast<uint32_t>(samplesPerSecond) / 10u) * frameBytes;
  while (ok && padBytes > 0 && gotBytes < capacityBytes) {
    uint32_t n = padBytes < sizeof silence ? padBytes : static_cast<uint32_t>(sizeof silence);
    n -= n % frameBytes;
    if (n == 0) break;
    feed(silence, n);
    padBytes -= n;
  }
  if (ok && SDL_AudioStreamFlush(stream) != 0) ok = 0;
  drain();
  SDL_FreeAudioStream(stream);

  const uint32_t frames =
      static_cast<uint32_t>(gotBytes / (kOutputChannels * sizeof(int16_t)));
  if (!ok || frames == 0) {
    std::free(samples);
    return 0;
  }
  *out = samples;
  return frames;
}

MixClip* ClipTable::lookup(int id) {
  if (id < 0) return nullptr;
  MixClip& clip = clips[id % kCapacity];
  if (!clip.used || clip.generation != static_cast<uint32_t>(id / kCapacity)) return nullptr;
  return &clip;
}

const MixClip* ClipTable::find(int id) const {
  return const_cast<ClipTable*>(this)->lookup(id);
}

int ClipTable::add(int16_t* samples, uint32_t frames) {
  for (int slot = 0; slot < kCapacity; ++slot) {
    MixClip& clip = clips[slot];
    if (clip.used) continue;
    clip = MixClip();
    clip.samples = samples;
    clip.frames = frames;
    clip.used = 1;
    clip.generation = nextGeneration;
    // Ids stay positive ints; after ~67 million clips the numbers repeat.
    nextGeneration = nextGeneration >= 0x3FFFFFu ? 1 : nextGeneration + 1;
    return static_cast<int>(clip.generation) * kCapacity + slot;
  }
  std::free(samples);
  return -1;
}

int ClipTable::count() const {
  int n = 0;
  for (const MixClip& clip : clips) n += clip.used ? 1 : 0;
  return n;
}

int16_t* ClipTable::remove(int id) {
  MixClip* clip = lookup(id);
  if (clip == nullptr) return nullptr;
  int16_t* samples = clip->samples;
  *clip = MixClip();
  return samples;
}

int ClipTable::play(int id, int loop) {
  MixClip* clip = lookup(id);
  if (clip == nullptr) return 0;
  clip->loop = loop ? 1 : 0;
  // A looping clip that had run out starts over; a clip played once from
  // its end stays silent until rewound.
  if (clip->position >= clip->frames) {
    if (!clip->loop) return 1;
    clip->position = 0;
  }
  clip->playing = 1;
  return 1;
}

void ClipTable::stop(int id) {
  MixClip* clip = lookup(id);
  if (clip != nullptr) clip->playing = 0;
}

void ClipTable::rewind(int id) {
  MixClip* clip = lookup(id);
  if (clip != nullptr) clip->position = 0;
}

int ClipTable::isPlaying(int id) const {
  const MixClip* clip = find(id);
  return clip != nullptr && clip->playing ? 1 : 0;
}

namespace {

// Moves a clip on by frames, calling emit(first sample, frame count) for
// each stretch of its samples that is passed.
template <typename Emit>
void step(MixClip& clip, uint32_t frames, Emit emit) {
  uint32_t done = 0;
  while (done < frames && clip.playing) {
    if (clip.position >= clip.frames) {
      if (!clip.loop || clip.frames == 0) {
        clip.position = clip.frames;
        clip.playing = 0;
        break;
      }
      clip.position = 0;
    }
    uint32_t left = clip.frames - clip.position;
    uint32_t n = frames - done < left ? frames - done : left;
    emit(done, clip.samples + static_cast<size_t>(clip.position) * kOutputChannels, n);
    clip.position += n;
    done += n;
    if (clip.position >= clip.frames && !clip.loop) {
      clip.playing = 0;
    }
  }
}

}  // namespace

void ClipTable::mix(int16_t* out, uint32_t frames) {
  constexpr uint32_t kChunk = 1024;
  int32_t sum[kChunk * kOutputChannels];
  uint32_t base = 0;
  while (base < frames) {
    uint32_t n = frames - base < kChunk ? frames - base : kChunk;
    std::memset(sum, 0, sizeof(int32_t) * n * kOutputChannels);
    for (MixClip& clip : clips) {
      if (!clip.used || !clip.playing) continue;
      step(clip, n, [&](uint32_t at, const int16_t* from, uint32_t count) {
        int32_t* to = sum + static_cast<size_t>(at) * kOutputChannels;
        for (uint32_t i = 0; i < count * kOutputChannels; ++i) to[i] += from[i];
      });
    }
    int16_t* to = out + static_cast<size_t>(base) * kOutputChannels;
    for (uint32_t i = 0; i < n * kOutputChannels; ++i) {
      int32_t v = sum[i];
      to[i] = static_cast<int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
    }
    base += n;
  }
}

void ClipTable::advance(uint32_t frames) {
  for (MixClip& clip : clips) {
    if (!clip.used || !clip.playing) continue;
    if (clip.loop && clip.frames > 0) {
      // A long stretch of a looping clip: only where it ends up matters.
      uint64_t at = (static_cast<uint64_t>(clip.position) + frames) % clip.frames;
      clip.position = static_cast<uint32_t>(at);
      continue;
    }
    step(clip, frames, [](uint32_t, const int16_t*, uint32_t) {});
  }
}

void ClipTable::clear() {
  for (MixClip& clip : clips) {
    if (clip.used) std::free(clip.samples);
    clip = MixClip();
  }
}

}  // namespace platform::audio
