/*
 * Wraps stb_vorbis so that an Ogg Vorbis file held in memory can be decoded piece by piece into
 * 16-bit samples. vorbisOpen makes the stream that vorbisRead and vorbisSeek work on and that
 * vorbisClose ends. Without the build flag the same functions exist but refuse, so callers need no
 * conditional code.
 */
#include "sound/VorbisStream.h"

#include <cstdlib>

#if defined(KORVANE_VORBIS)

// stb_vorbis (Debian's libstb-dev), its implementation in this one file;
// only the decoding from memory is used.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

struct VorbisStream {
  stb_vorbis* decoder = nullptr;
  // The decoder reads from this block without copying it, so the block must outlive the decoder.
  uint8_t* bytes = nullptr;
  int channels = 0;
};

int vorbisAvailable() { return 1; }

VorbisStream* vorbisOpen(uint8_t* bytes, uint32_t size, int* channels, int* samplesPerSecond, uint32_t* frames) {
  int error = 0;
  stb_vorbis* decoder = bytes != nullptr ? stb_vorbis_open_memory(bytes, static_cast<int>(size), &error, nullptr) : nullptr;
  if (decoder == nullptr) {
    std::free(bytes);
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(decoder);
  const unsigned int length = stb_vorbis_stream_length_in_samples(decoder);
  // WaveReader's frame buffers have room for two channels, so a stream with more must be refused
  // here.
  if ((info.channels != 1 && info.channels != 2) || info.sample_rate < 4000 || info.sample_rate > 192000 ||
      length == 0) {
    stb_vorbis_close(decoder);
    std::free(bytes);
    return nullptr;
  }
  VorbisStream* stream = new VorbisStream;
  stream->decoder = decoder;
  stream->bytes = bytes;
  stream->channels = info.channels;
  if (channels != nullptr) *channels = info.channels;
  if (samplesPerSecond != nullptr) *samplesPerSecond = static_cast<int>(info.sample_rate);
  if (frames != nullptr) *frames = length;
  return stream;
}

uint32_t vorbisRead(VorbisStream* stream, int16_t* out, uint32_t frames) {
  if (stream == nullptr || out == nullptr || frames == 0) return 0;
  // The library takes the room in out as a count of shorts but returns frames: 1024 stereo frames
  // are asked for as 2048 and come back as at most 1024.
  const int got = stb_vorbis_get_samples_short_interleaved(stream->decoder, stream->channels, out,
                                                           static_cast<int>(frames) * stream->channels);
  return got > 0 ? static_cast<uint32_t>(got) : 0;
}

int vorbisSeek(VorbisStream* stream, uint32_t frame) {
  if (stream == nullptr) return 0;
  return stb_vorbis_seek(stream->decoder, frame) ? 1 : 0;
}

void vorbisClose(VorbisStream* stream) {
  if (stream == nullptr) return;
  // The decoder goes first because it still refers to bytes.
  stb_vorbis_close(stream->decoder);
  std::free(stream->bytes);
  delete stream;
}

#else

int vorbisAvailable() { return 0; }

VorbisStream* vorbisOpen(uint8_t* bytes, uint32_t, int*, int*, uint32_t*) {
  // The caller has given up the block here too, so it is freed although nothing is decoded.
  std::free(bytes);
  return nullptr;
}
uint32_t vorbisRead(VorbisStream*, int16_t*, uint32_t) { return 0; }
int vorbisSeek(VorbisStream*, uint32_t) { return 0; }
void vorbisClose(VorbisStream*) {}

#endif
