#include "platform/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::audio {

namespace {

// The resampler holds back a few hundred input frames even when flushed:
// this much silence after the samples pushes them out.
uint32_t paddingFrames(int samplesPerSecond) { return 1024u + static_cast<uint32_t>(samplesPerSecond) / 10u; }

void restartRing(MixClip& clip);

SDL_AudioStream* newConverter(int samplesPerSecond, int bitsPerSample, int channels) {
  const SDL_AudioFormat from = bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  return SDL_NewAudioStream(from, static_cast<Uint8>(channels), samplesPerSecond, AUDIO_S16SYS,
                            kOutputChannels, kOutputRate);
}

}  // namespace

uint64_t outputFramesOf(uint32_t bytes, int samplesPerSecond, int bitsPerSample, int channels) {
  if (bitsPerSample != 8 && bitsPerSample != 16) return 0;
  if (channels != 1 && channels != 2) return 0;
  if (samplesPerSecond < 4000 || samplesPerSecond > 192000) return 0;
  const uint32_t frameBytes = static_cast<uint32_t>(bitsPerSample / 8 * channels);
  return static_cast<uint64_t>(bytes / frameBytes) * kOutputRate / static_cast<uint64_t>(samplesPerSecond);
}

}  // namespace platform::audio

namespace platform {

uint64_t soundOutputFrames(uint32_t bytes, int samplesPerSecond, int bitsPerSample, int channels) {
  return audio::outputFramesOf(bytes, samplesPerSecond, bitsPerSample, channels);
}

}  // namespace platform

namespace platform::audio {

uint32_t convertToOutput(const uint8_t* pcm, uint32_t bytes, int samplesPerSecond,
                         int bitsPerSample, int channels, int16_t** out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (pcm == nullptr || bytes == 0) return 0;
  const uint64_t expected = outputFramesOf(bytes, samplesPerSecond, bitsPerSample, channels);
  if (expected == 0 || expected > kMaxClipFrames) return 0;
  const uint32_t frameBytes = static_cast<uint32_t>(bitsPerSample / 8 * channels);
  const uint32_t inFrames = bytes / frameBytes;

  SDL_AudioStream* stream = newConverter(samplesPerSecond, bitsPerSample, channels);
  if (stream == nullptr) return 0;

  // Exactly the expected output is kept: silence is fed after the samples
  // to push them out of the resampler; what comes after them is dropped.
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
  uint32_t padBytes = paddingFrames(samplesPerSecond) * frameBytes;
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

// Takes a free entry, cleared and marked used; returns its id, or -1 when
// the table is full.
int ClipTable::take(MixClip** out) {
  for (int slot = 0; slot < kCapacity; ++slot) {
    MixClip& clip = clips[slot];
    if (clip.used) continue;
    clip = MixClip();
    clip.used = 1;
    clip.generation = nextGeneration;
    // Ids stay positive ints; after ~67 million clips the numbers repeat.
    nextGeneration = nextGeneration >= 0x3FFFFFu ? 1 : nextGeneration + 1;
    *out = &clip;
    return static_cast<int>(clip.generation) * kCapacity + slot;
  }
  return -1;
}

int ClipTable::add(int16_t* samples, uint32_t frames) {
  MixClip* clip = nullptr;
  const int id = take(&clip);
  if (id < 0) {
    std::free(samples);
    return -1;
  }
  clip->samples = samples;
  clip->frames = frames;
  return id;
}

int ClipTable::addStream(const PcmSource& source, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                         int channels) {
  if (source.read == nullptr || source.seek == nullptr) return -1;
  const uint64_t frames = outputFramesOf(bytes, samplesPerSecond, bitsPerSample, channels);
  if (frames == 0 || frames > 0x7FFFFFFFu) return -1;
  SDL_AudioStream* converter = newConverter(samplesPerSecond, bitsPerSample, channels);
  if (converter == nullptr) return -1;
  int16_t* ring = static_cast<int16_t*>(std::malloc(sizeof(int16_t) * kOutputChannels * kRingFrames));
  MixClip* clip = nullptr;
  const int id = ring != nullptr ? take(&clip) : -1;
  if (id < 0) {
    std::free(ring);
    SDL_FreeAudioStream(converter);
    return -1;
  }
  clip->ring = ring;
  clip->frames = static_cast<uint32_t>(frames);
  clip->source = source;
  clip->converter = converter;
  clip->inRate = samplesPerSecond;
  clip->inBits = bitsPerSample;
  clip->inFrameBytes = bitsPerSample / 8 * channels;
  return id;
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
  if (clip->converter != nullptr) SDL_FreeAudioStream(static_cast<SDL_AudioStream*>(clip->converter));
  std::free(clip->ring);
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
    restartRing(*clip);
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
  if (clip == nullptr) return;
  clip->position = 0;
  restartRing(*clip);
}

int ClipTable::isPlaying(int id) const {
  const MixClip* clip = find(id);
  return clip != nullptr && clip->playing ? 1 : 0;
}

namespace {

// Bytes of the source read at a time: a few kilobytes, whatever the track.
constexpr uint32_t kPieceBytes = 4096;
// The most frames of silence a streamed clip short of read-ahead hands
// out at once, and the frames converted ahead between two lock holds.
constexpr uint32_t kStreamFrames = 1024;
constexpr uint32_t kFillFrames = 4096;

// Puts the converter of a streamed clip where frame `at` of its output
// comes next: the source goes to the matching input frame and whatever
// the converter held is dropped. Runs in fillStreams only.
void seekStream(MixClip& clip, uint32_t at) {
  SDL_AudioStream* converter = static_cast<SDL_AudioStream*>(clip.converter);
  SDL_AudioStreamClear(converter);
  const uint64_t inFrame = static_cast<uint64_t>(at) * static_cast<uint64_t>(clip.inRate) / kOutputRate;
  const uint64_t offset = inFrame * static_cast<uint64_t>(clip.inFrameBytes);
  clip.sourceEnded = offset > 0xFFFFFFFFu || !clip.source.seek(clip.source.user, static_cast<uint32_t>(offset));
  clip.flushed = 0;
  clip.converterAt = at;
}

// Converts the next n frames of a streamed clip's output, from frame
// converterAt on, into out, reading the source as far as they need; past
// the end of the source, silence. Runs in fillStreams only.
void convertAhead(MixClip& clip, int16_t* out, uint32_t n) {
  SDL_AudioStream* converter = static_cast<SDL_AudioStream*>(clip.converter);
  uint8_t* to = reinterpret_cast<uint8_t*>(out);
  const int want = static_cast<int>(n * kOutputChannels * sizeof(int16_t));
  int got = 0;
  while (got < want) {
    const int available = SDL_AudioStreamAvailable(converter);
    if (available > 0) {
      const int taken = SDL_AudioStreamGet(converter, to + got, available < want - got ? available : want - got);
      if (taken <= 0) break;
      got += taken;
      continue;
    }
    const uint32_t frameBytes = static_cast<uint32_t>(clip.inFrameBytes);
    if (!clip.sourceEnded) {
      uint8_t piece[kPieceBytes];
      uint32_t read = clip.source.read(clip.source.user, piece, kPieceBytes - kPieceBytes % frameBytes);
      read -= read % frameBytes;  // a trailing partial frame is left out
      if (read == 0 || SDL_AudioStreamPut(converter, piece, static_cast<int>(read)) != 0) clip.sourceEnded = 1;
      continue;
    }
    if (!clip.flushed) {
      clip.flushed = 1;
      uint8_t silence[kPieceBytes];
      std::memset(silence, clip.inBits == 8 ? 0x80 : 0x00, sizeof silence);
      for (uint32_t pad = paddingFrames(clip.inRate) * frameBytes; pad > 0;) {
        uint32_t piece = pad < kPieceBytes ? pad : kPieceBytes;
        piece -= piece % frameBytes;
        if (piece == 0 || SDL_AudioStreamPut(converter, silence, static_cast<int>(piece)) != 0) break;
        pad -= piece;
      }
      SDL_AudioStreamFlush(converter);
      continue;
    }
    break;
  }
  if (got < want) std::memset(to + got, 0, static_cast<size_t>(want - got));
  clip.converterAt += n;
}

// How far the clip's position lies after the oldest frame of its
// read-ahead (over the end of a looping clip too); more than ringCount
// when the read-ahead does not reach it (a rewind, a jump).
uint64_t aheadDistance(const MixClip& clip) {
  if (clip.position >= clip.ringHead) return clip.position - clip.ringHead;
  if (clip.loop) return static_cast<uint64_t>(clip.position) + clip.frames - clip.ringHead;
  return UINT64_MAX;
}

// Drops the read-ahead frames before the clip's position; when the
// read-ahead does not reach the position (it fell behind), all of it.
void alignRing(MixClip& clip) {
  const uint64_t distance = aheadDistance(clip);
  if (distance == 0 || clip.ringCount == 0) return;
  const uint32_t dropped = distance <= clip.ringCount ? static_cast<uint32_t>(distance) : clip.ringCount;
  clip.ringRead = (clip.ringRead + dropped) % kRingFrames;
  clip.ringCount -= dropped;
  clip.ringHead = static_cast<uint32_t>((static_cast<uint64_t>(clip.ringHead) + dropped) % clip.frames);
}

// Starts a streamed clip's read-ahead afresh at its position (after a
// rewind or a jump); a piece being converted for the old place is dropped.
void restartRing(MixClip& clip) {
  if (clip.converter == nullptr) return;
  clip.ringRead = 0;
  clip.ringCount = 0;
  clip.ringHead = clip.position >= clip.frames ? 0 : clip.position;
  ++clip.epoch;
}

// Moves a clip on by frames, calling emit(first frame, samples, frame
// count) for each stretch of its sound that is passed. A streamed clip's
// sound comes out of its read-ahead; what that lacks is silence.
template <typename Emit>
void step(MixClip& clip, uint32_t frames, uint32_t* underruns, Emit emit) {
  static const int16_t silence[kStreamFrames * kOutputChannels] = {};
  uint32_t done = 0;
  int shortOfFrames = 0;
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
    const int16_t* from = nullptr;
    if (clip.samples != nullptr) {
      from = clip.samples + static_cast<size_t>(clip.position) * kOutputChannels;
    } else {
      alignRing(clip);
      const uint32_t contiguous = kRingFrames - clip.ringRead;
      uint32_t have = clip.ringCount < contiguous ? clip.ringCount : contiguous;
      if (have > 0) {
        if (n > have) n = have;
        from = clip.ring + static_cast<size_t>(clip.ringRead) * kOutputChannels;
        clip.ringRead = (clip.ringRead + n) % kRingFrames;
        clip.ringCount -= n;
        clip.ringHead += n;
        if (clip.ringHead >= clip.frames) clip.ringHead -= clip.frames;
      } else {
        if (n > kStreamFrames) n = kStreamFrames;
        from = silence;
        shortOfFrames = 1;
      }
    }
    emit(done, from, n);
    clip.position += n;
    done += n;
    if (clip.position >= clip.frames && !clip.loop) {
      clip.playing = 0;
    }
  }
  if (shortOfFrames && underruns != nullptr) ++*underruns;
}

}  // namespace

void Limiter::apply(const int32_t* sum, int16_t* out, uint32_t frames) {
  // The gain comes back towards 1 with a time constant of about 100 ms.
  constexpr float kRelease = 1.0f / (0.1f * kOutputRate);
  for (uint32_t f = 0; f < frames; ++f) {
    const int32_t left = sum[2 * f], right = sum[2 * f + 1];
    const int32_t peak = std::max(left < 0 ? -left : left, right < 0 ? -right : right);
    const float target = peak > kThreshold ? static_cast<float>(kThreshold) / static_cast<float>(peak) : 1.0f;
    if (gain < 1.0f) {
      gain += (1.0f - gain) * kRelease;
      if (gain > 0.9999f) gain = 1.0f;
    }
    if (gain > target) gain = target;
    for (int c = 0; c < kOutputChannels; ++c) {
      const int32_t v = sum[2 * f + c];
      const int32_t limited = gain == 1.0f ? v : static_cast<int32_t>(std::lround(static_cast<float>(v) * gain));
      out[2 * f + c] = static_cast<int16_t>(std::clamp(limited, -kThreshold, kThreshold));
    }
  }
}

void ClipTable::mix(int16_t* out, uint32_t frames) {
  constexpr uint32_t kChunk = 1024;
  int32_t sum[kChunk * kOutputChannels];
  uint32_t base = 0;
  while (base < frames) {
    uint32_t n = frames - base < kChunk ? frames - base : kChunk;
    std::memset(sum, 0, sizeof(int32_t) * n * kOutputChannels);
    for (MixClip& clip : clips) {
      if (!clip.used || !clip.playing) continue;
      step(clip, n, &underrunCount, [&](uint32_t at, const int16_t* from, uint32_t count) {
        int32_t* to = sum + static_cast<size_t>(at) * kOutputChannels;
        for (uint32_t i = 0; i < count * kOutputChannels; ++i) to[i] += from[i];
      });
    }
    limiter.apply(sum, out + static_cast<size_t>(base) * kOutputChannels, n);
    base += n;
  }
}

void ClipTable::advance(uint32_t frames) {
  // Only where the clips end up matters: nothing is read or converted (a
  // streamed clip drops the read-ahead it passed; the next fill finds its
  // place in the source).
  for (MixClip& clip : clips) {
    if (!clip.used || !clip.playing) continue;
    if (clip.frames == 0) {
      clip.playing = 0;
      continue;
    }
    if (clip.loop) {
      clip.position = static_cast<uint32_t>((static_cast<uint64_t>(clip.position) + frames) % clip.frames);
      alignRing(clip);
      continue;
    }
    const uint64_t to = static_cast<uint64_t>(clip.position) + frames;
    if (to >= clip.frames) {
      clip.position = clip.frames;
      clip.playing = 0;
    } else {
      clip.position = static_cast<uint32_t>(to);
    }
    alignRing(clip);
  }
}

uint32_t ClipTable::fillStreams(const TableLock& lock) {
  auto hold = [&]() {
    if (lock.lock != nullptr) lock.lock(lock.user);
  };
  auto release = [&]() {
    if (lock.unlock != nullptr) lock.unlock(lock.user);
  };
  int16_t piece[kFillFrames * kOutputChannels];
  uint32_t converted = 0;
  for (MixClip& clip : clips) {
    // Each pass converts one piece; a full ring, the end of a clip that
    // does not loop or a dropped read-ahead ends the clip's turn.
    for (uint32_t pass = 0; pass <= kRingFrames / kFillFrames; ++pass) {
      hold();
      if (!clip.used || clip.converter == nullptr || clip.frames == 0) {
        release();
        break;
      }
      // A read-ahead far behind the position (or before it) starts again
      // there; one a little behind goes on, the callback drops what it
      // passed.
      if (aheadDistance(clip) > static_cast<uint64_t>(clip.ringCount) + 2 * kFillFrames) restartRing(clip);
      const uint32_t epoch = clip.epoch;
      uint64_t tail = static_cast<uint64_t>(clip.ringHead) + clip.ringCount;
      int past = 0;
      if (tail >= clip.frames) {
        if (clip.loop) {
          tail %= clip.frames;  // a clip shorter than the ring goes round more than once
        } else {
          past = 1;
        }
      }
      const uint32_t room = kRingFrames - clip.ringCount;
      release();
      if (past || room == 0) break;

      const uint32_t from = static_cast<uint32_t>(tail);
      uint32_t n = clip.frames - from;
      if (n > room) n = room;
      if (n > kFillFrames) n = kFillFrames;
      if (clip.converterAt != from) seekStream(clip, from);
      convertAhead(clip, piece, n);
      converted += n;

      hold();
      // Kept only when nothing dropped the read-ahead meanwhile (a rewind,
      // a jump, a loop flag taken away over the end).
      uint64_t nowTail = static_cast<uint64_t>(clip.ringHead) + clip.ringCount;
      if (nowTail >= clip.frames && clip.loop) nowTail %= clip.frames;
      const int keep = clip.epoch == epoch && nowTail == from && clip.ringCount + n <= kRingFrames;
      if (keep) {
        uint32_t at = (clip.ringRead + clip.ringCount) % kRingFrames;
        for (uint32_t copied = 0; copied < n;) {
          const uint32_t run = std::min(n - copied, kRingFrames - at);
          std::memcpy(clip.ring + static_cast<size_t>(at) * kOutputChannels,
                      piece + static_cast<size_t>(copied) * kOutputChannels,
                      sizeof(int16_t) * kOutputChannels * run);
          copied += run;
          at = (at + run) % kRingFrames;
        }
        clip.ringCount += n;
      }
      release();
      if (!keep) break;
    }
  }
  return converted;
}

void ClipTable::clear() {
  for (MixClip& clip : clips) {
    if (clip.used) {
      std::free(clip.samples);
      std::free(clip.ring);
      if (clip.converter != nullptr) SDL_FreeAudioStream(static_cast<SDL_AudioStream*>(clip.converter));
    }
    clip = MixClip();
  }
  limiter = Limiter();
  underrunCount = 0;
}

}  // namespace platform::audio
