/*
 * Plays one sound through a set of platform buffers so that it can overlap itself, and fills PCM
 * memory from a wave reader. The clip owns its buffers and its reader: the destructor releases
 * both, so the caller must not free them.
 */
#include "sound/SoundClip.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "sound/WaveReader.h"

SoundClip::SoundClip(const int* ids, uint32_t idCount, uint32_t bufferBytes, WaveReader* waveReader)
    : bytes(bufferBytes), reader(waveReader) {
  count = idCount < kMaxBuffers ? idCount : kMaxBuffers;
  for (uint32_t i = 0; i < count; ++i) buffers[i] = ids[i];
  rewind();
}

SoundClip::~SoundClip() {
  for (uint32_t i = 0; i < count; ++i) platform::soundDestroyClip(buffers[i]);
  count = 0;
  if (reader != nullptr) {
    reader->close();
    delete reader;
    reader = nullptr;
  }
}

int SoundClip::play(uint32_t /*priority*/, uint32_t flags) {
  if (count == 0) return 0;
  uint32_t chosen = count;
  for (uint32_t i = 0; i < count; ++i) {
    if (!platform::soundIsPlaying(buffers[i])) {
      chosen = i;
      break;
    }
  }
  // With every buffer busy, a random one is asked to play again.
  if (chosen == count) chosen = static_cast<uint32_t>(std::rand()) % count;
  return platform::soundPlay(buffers[chosen], (flags & 1u) ? 1 : 0);
}

void SoundClip::stop() {
  for (uint32_t i = 0; i < count; ++i) platform::soundStop(buffers[i]);
}

void SoundClip::rewind() {
  for (uint32_t i = 0; i < count; ++i) platform::soundRewind(buffers[i]);
}

int SoundClip::isPlaying() const {
  for (uint32_t i = 0; i < count; ++i) {
    if (platform::soundIsPlaying(buffers[i])) return 1;
  }
  return 0;
}

void fillFromReader(WaveReader* reader, uint8_t* pcm, uint32_t bytes, int repeatWhenShort) {
  if (pcm == nullptr || bytes == 0) return;
  const WaveFormat* format = reader != nullptr ? reader->format() : nullptr;
  // Eight-bit PCM is unsigned with its midpoint at 0x80; wider samples rest at zero.
  uint8_t silence = (format != nullptr && format->bitsPerSample == 8) ? 0x80 : 0x00;
  uint32_t filled = 0;
  if (reader != nullptr && reader->rewind()) filled = reader->read(pcm, bytes);
  if (filled == 0) {
    std::memset(pcm, silence, bytes);
    return;
  }
  // With full reads, a 300-byte sound fills 1000 bytes as 300, 300, 300 and 100; without
  // repeatWhenShort the last 700 bytes become silence.
  while (filled < bytes && repeatWhenShort) {
    if (!reader->rewind()) break;
    uint32_t got = reader->read(pcm + filled, bytes - filled);
    // A reader that yields nothing more would otherwise keep this loop running for ever.
    if (got == 0) break;
    filled += got;
  }
  if (filled < bytes) std::memset(pcm + filled, silence, bytes - filled);
}
