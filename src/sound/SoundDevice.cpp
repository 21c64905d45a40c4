#include "sound/SoundDevice.h"

#include <cstdlib>

#include "platform/platform.h"
#include "sound/SoundClip.h"
#include "sound/WaveReader.h"

namespace {
// A clip held whole keeps its file in memory; a data chunk beyond this
// (about 25 minutes of CD-quality sound) is refused rather than read.
constexpr uint32_t kMaxClipBytes = 256u * 1024u * 1024u;
// Sounds longer than this (the music) are streamed from their file as they
// play: converted whole, a track would stall the game when it starts and
// hold megabytes. Effects are shorter and are converted once, whole.
constexpr uint32_t kStreamAboveSeconds = 5;

uint32_t readSource(void* user, uint8_t* out, uint32_t bytes) {
  return static_cast<WaveReader*>(user)->read(out, bytes);
}
int seekSource(void* user, uint32_t offset) { return static_cast<WaveReader*>(user)->seek(offset); }
}  // namespace

SoundResult playableWave(const WaveReader& reader) {
  const WaveFormat* format = reader.format();
  if (format == nullptr || reader.dataSize() == 0) return kSoundBadFile;
  // Only plain PCM (or the extensible form of it) can be played.
  const bool pcm = format->formatTag == WaveFormat::kTagPcm ||
                   (format->formatTag == WaveFormat::kTagExtensible && format->extraSize >= 22 &&
                    format->extra[6] == 1 && format->extra[7] == 0);
  if (!pcm) return kSoundNoBuffer;
  if (platform::soundOutputFrames(reader.dataSize(), static_cast<int>(format->samplesPerSecond),
                                  format->bitsPerSample, format->channels) == 0)
    return kSoundNoBuffer;
  return kSoundOk;
}

SoundDevice::~SoundDevice() { close(); }

void SoundDevice::open(int channels, int samplesPerSecond, int bitsPerSample) {
  close();
  opened = platform::soundOpen(samplesPerSecond, bitsPerSample, channels) ? 1 : 0;
}

void SoundDevice::close() {
  if (opened) platform::soundClose();
  opened = 0;
}

SoundResult SoundDevice::makeClip(SoundClip** place, const char* path, uint32_t /*flags*/,
                                  uint32_t count) {
  if (!opened) return kSoundNotInitialised;
  if (place == nullptr || path == nullptr || count < 1 || count > SoundClip::kMaxBuffers) {
    return kSoundInvalidArgument;
  }
  *place = nullptr;

  WaveReader* reader = new WaveReader();
  if (!reader->open(path)) {
    delete reader;
    return kSoundBadFile;
  }
  const SoundResult usable = playableWave(*reader);
  if (usable != kSoundOk) {
    delete reader;
    return usable;
  }
  uint32_t bytes = reader->dataSize();
  const WaveFormat format = *reader->format();

  const uint32_t frameBytes = format.bitsPerSample / 8u * format.channels;
  const uint64_t bytesPerSecond = static_cast<uint64_t>(format.samplesPerSecond) * frameBytes;
  if (count == 1 && bytesPerSecond > 0 && bytes / bytesPerSecond >= kStreamAboveSeconds) {
    platform::SoundSource source;
    source.user = reader;
    source.read = readSource;
    source.seek = seekSource;
    const int id = platform::soundCreateStream(source, bytes, static_cast<int>(format.samplesPerSecond),
                                               format.bitsPerSample, format.channels);
    if (id < 0) {
      delete reader;
      return kSoundNoBuffer;
    }
    *place = new SoundClip(&id, 1, bytes, reader);
    return kSoundOk;
  }
  if (bytes > kMaxClipBytes) {
    delete reader;
    return kSoundNoBuffer;
  }

  uint8_t* data = static_cast<uint8_t*>(std::malloc(bytes));
  if (data == nullptr) {
    delete reader;
    return kSoundNoBuffer;
  }
  fillFromReader(reader, data, bytes, 0);

  int ids[SoundClip::kMaxBuffers];
  uint32_t made = 0;
  for (; made < count; ++made) {
    ids[made] = platform::soundCreateClip(data, bytes, static_cast<int>(format.samplesPerSecond),
                                          format.bitsPerSample, format.channels);
    if (ids[made] < 0) break;
  }
  std::free(data);
  if (made < count) {
    for (uint32_t i = 0; i < made; ++i) platform::soundDestroyClip(ids[i]);
    delete reader;
    return kSoundNoBuffer;
  }
  *place = new SoundClip(ids, count, bytes, reader);
  return kSoundOk;
}
