/*
 * Hands out sample bytes from a wave file, a copy in memory or a decoded Ogg Vorbis file through
 * one read position. open and openMemory first close whatever was open, then check the headers and
 * locate the samples, and a failure leaves the reader closed. The position is kept as unread, the
 * bytes still to come. For plain wave data the file offset is worked out from it, while the Vorbis
 * decoder has a position of its own that must stay in step with unread and carry.
 */
#include "sound/WaveReader.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "sound/VorbisStream.h"

namespace {

// Built byte by byte, so the value is read as little-endian on any machine: 24 08 00 00 in
// hexadecimal gives 2084.
uint32_t u32At(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t u16At(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Files handed to the reader are at most this big, so every offset fits
// comfortably in 32 bits with room for a chunk header.
constexpr uint32_t kMaxFileSize = 0xFFFFFFF0u;
// An Ogg file is decoded from memory: one larger than this is refused.
constexpr uint32_t kMaxVorbisFileSize = 64u * 1024u * 1024u;
constexpr uint32_t kVorbisChunkFrames = 1024;

}  // namespace

WaveReader::~WaveReader() { close(); }

// Clears the pointers, sizes and flags along with releasing what they held, so a second call has
// nothing left to release and the reader can be opened again.
void WaveReader::close() {
  vorbisClose(vorbis);
  vorbis = nullptr;
  carryCount = 0;
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  std::free(memory);
  memory = nullptr;
  fileSize = 0;
  riffChunk = RiffChunk();
  dataChunk = RiffChunk();
  unread = 0;
  hasData = 0;
  hasFormat = 0;
  waveFormat = WaveFormat();
}

int WaveReader::open(const char* path) {
  close();
  if (path == nullptr) return 0;
  file = platform::openRegularFile(path, 0, nullptr);  // never a FIFO or a device
  const size_t length = std::strlen(path);
  // The length limit keeps the new name inside ogg: four characters are replaced by four and a
  // NUL, so a path of 1023 characters fills all 1024 bytes.
  if (file == nullptr && vorbisAvailable() && length > 4 && length < 1024 && std::strcmp(path + length - 4, ".wav") == 0) {
    char ogg[1024];
    std::memcpy(ogg, path, length - 4);
    std::memcpy(ogg + length - 4, ".ogg", 5);
    file = platform::openRegularFile(ogg, 0, nullptr);
  }
  if (file == nullptr) return 0;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || static_cast<unsigned long>(size) > kMaxFileSize) {
    close();
    return 0;
  }
  fileSize = static_cast<uint32_t>(size);
  uint8_t magic[4] = {};
  // The content decides, not the name, so Ogg data in a file named .wav is decoded too.
  if (vorbisAvailable() && readAt(0, magic, 4) && std::memcmp(magic, "OggS", 4) == 0) {
    if (!openVorbis()) {
      close();
      return 0;
    }
    return 1;
  }
  if (!parse()) {
    close();
    return 0;
  }
  return 1;
}

// The open Ogg file read whole into memory and decoded from there; its
// samples stand for a data chunk of 16-bit PCM.
int WaveReader::openVorbis() {
  if (fileSize > kMaxVorbisFileSize) return 0;
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(fileSize > 0 ? fileSize : 1));
  if (bytes == nullptr || !readAt(0, bytes, fileSize)) {
    std::free(bytes);
    return 0;
  }
  // From here on the samples come from bytes. vorbisOpen owns that block even when it fails, so it
  // must not be freed below.
  std::fclose(file);
  file = nullptr;
  int channels = 0, rate = 0;
  uint32_t frames = 0;
  vorbis = vorbisOpen(bytes, fileSize, &channels, &rate, &frames);
  if (vorbis == nullptr) return 0;
  const uint32_t frameBytes = static_cast<uint32_t>(channels) * 2u;
  // Keeps frames * frameBytes within 32 bits; at 4 bytes a frame the limit is 1073741820 frames.
  if (frames > kMaxFileSize / frameBytes) frames = kMaxFileSize / frameBytes;
  waveFormat = WaveFormat();
  waveFormat.formatTag = WaveFormat::kTagPcm;
  waveFormat.channels = static_cast<uint16_t>(channels);
  waveFormat.samplesPerSecond = static_cast<uint32_t>(rate);
  waveFormat.averageBytesPerSecond = static_cast<uint32_t>(rate) * frameBytes;
  waveFormat.blockAlign = static_cast<uint16_t>(frameBytes);
  waveFormat.bitsPerSample = 16;
  hasFormat = 1;
  std::memcpy(dataChunk.id, "data", 5);
  dataChunk.size = frames * frameBytes;
  dataChunk.dataOffset = 0;
  hasData = 1;
  unread = dataChunk.size;
  return 1;
}

uint32_t WaveReader::readVorbis(uint8_t* destination, uint32_t size) {
  const uint32_t frameBytes = waveFormat.blockAlign;
  uint32_t count = size < unread ? size : unread;
  uint32_t done = 0;
  while (done < count && carryCount > 0) {
    destination[done++] = carry[0];
    std::memmove(carry, carry + 1, --carryCount);
  }
  int16_t samples[kVorbisChunkFrames * 2];
  while (done < count) {
    const uint32_t wanted = (count - done) / frameBytes;
    // When less than a frame is still wanted, one whole frame is decoded and its rest kept. A
    // stereo read of 6 bytes with carry empty takes one frame of 4 bytes, then 2 bytes of another,
    // and leaves 2 in carry.
    const uint32_t frames = wanted == 0 ? 1 : (wanted < kVorbisChunkFrames ? wanted : kVorbisChunkFrames);
    const uint32_t got = vorbisRead(vorbis, samples, frames);
    if (got == 0) {
      count = done;  // the stream ended before its stated length
      // The subtraction after the loop then gives 0, so later reads return nothing until rewind or
      // seek sets unread again. If 400 of 600 bytes came, that is 400 - 400.
      unread = done;
      break;
    }
    const uint32_t bytes = got * frameBytes;
    const uint32_t used = bytes < count - done ? bytes : count - done;
    std::memcpy(destination + done, samples, used);
    done += used;
    // A frame cut by the end of this read: its rest comes first next time.
    carryCount = bytes - used;
    std::memcpy(carry, reinterpret_cast<const uint8_t*>(samples) + used, carryCount);
  }
  unread -= done;
  return done;
}

int WaveReader::openMemory(const uint8_t* bytes, uint32_t size) {
  close();
  if (bytes == nullptr && size > 0) return 0;
  if (size > kMaxFileSize) return 0;
  memory = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (memory == nullptr) return 0;
  if (size > 0) std::memcpy(memory, bytes, size);
  fileSize = size;
  if (!parse()) {
    close();
    return 0;
  }
  return 1;
}

// Reads exactly size bytes at offset, or nothing: 1 on success.
int WaveReader::readAt(uint32_t offset, void* destination, uint32_t size) {
  // Comparing with fileSize - offset avoids a sum that could wrap past 32 bits, and the first test
  // keeps that difference from wrapping.
  if (offset > fileSize || size > fileSize - offset) return 0;
  if (size == 0) return 1;
  if (memory != nullptr) {
    std::memcpy(destination, memory + offset, size);
    return 1;
  }
  if (file == nullptr) return 0;
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return 0;
  return std::fread(destination, 1, size, file) == size ? 1 : 0;
}

// Looks for the chunk with the given identifier among the chunks that lie
// between from and end (the contents of the parent chunk). A chunk whose
// header or stated size passes the parent's end stops the search: the file
// is broken from there on.
int WaveReader::findChunk(const char* id, uint32_t from, uint32_t end, RiffChunk* out) {
  uint32_t at = from;
  while (at <= end && end - at >= 8) {
    uint8_t header[8];
    if (!readAt(at, header, 8)) return 0;
    uint32_t size = u32At(header + 4);
    uint32_t contents = at + 8;
    if (size > end - contents) return 0;
    if (std::memcmp(header, id, 4) == 0) {
      std::memcpy(out->id, header, 4);
      out->id[4] = '\0';
      out->size = size;
      out->dataOffset = contents;
      return 1;
    }
    // An odd-sized chunk is followed by a pad byte.
    uint32_t next = contents + size;
    // A chunk at 12 with size 5 has its contents at 20 to 24 and a pad byte at 25, so the next
    // header is at 26. When the contents reach the parent's end there is no room for the pad, and
    // the search fails.
    if (size & 1u) {
      if (next == end) return 0;
      next += 1;
    }
    at = next;
  }
  return 0;
}

int WaveReader::readFormat() {
  RiffChunk fmt;
  uint32_t riffEnd = riffChunk.dataOffset + riffChunk.size;
  if (!findChunk("fmt ", riffChunk.dataOffset + 4, riffEnd, &fmt)) return 0;
  if (fmt.size < 16) return 0;

  uint8_t record[16];
  if (!readAt(fmt.dataOffset, record, 16)) return 0;
  WaveFormat f;
  f.formatTag = u16At(record);
  f.channels = u16At(record + 2);
  f.samplesPerSecond = u32At(record + 4);
  f.averageBytesPerSecond = u32At(record + 8);
  f.blockAlign = u16At(record + 12);
  f.bitsPerSample = u16At(record + 14);

  if (f.formatTag != WaveFormat::kTagPcm) {
    // Other formats carry an extra-size field and that many extra bytes,
    // all inside the format chunk.
    uint8_t extraSize[2];
    if (fmt.size < 18 || !readAt(fmt.dataOffset + 16, extraSize, 2)) return 0;
    f.extraSize = u16At(extraSize);
    if (f.extraSize > fmt.size - 18) return 0;
    // A longer extra part is not refused: extraSize keeps the stated value, but at most kMaxExtra
    // bytes are stored, so it is no safe bound for indexing extra.
    uint32_t kept = f.extraSize < WaveFormat::kMaxExtra ? f.extraSize : WaveFormat::kMaxExtra;
    if (!readAt(fmt.dataOffset + 18, f.extra, kept)) return 0;
  }
  waveFormat = f;
  return 1;
}

int WaveReader::parse() {
  uint8_t header[12];
  if (!readAt(0, header, 12)) return 0;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return 0;
  uint32_t size = u32At(header + 4);
  // The header was read, so the file has at least 12 bytes and fileSize - 8 cannot wrap. size
  // counts from byte 8 and includes the four bytes of "WAVE".
  if (size < 4 || size > fileSize - 8) return 0;
  std::memcpy(riffChunk.id, "RIFF", 5);
  riffChunk.size = size;
  riffChunk.dataOffset = 8;

  if (!readFormat()) return 0;
  hasFormat = 1;
  // This first rewind also searches for the data chunk, which needs riffChunk and hasFormat set
  // beforehand; later calls reuse the chunk found.
  if (!rewind()) {
    hasFormat = 0;
    return 0;
  }
  return 1;
}

int WaveReader::rewind() {
  if (vorbis != nullptr) {
    carryCount = 0;
    unread = dataChunk.size;
    return vorbisSeek(vorbis, 0);
  }
  if (!hasData) {
    if (!hasFormat) return 0;
    uint32_t riffEnd = riffChunk.dataOffset + riffChunk.size;
    if (!findChunk("data", riffChunk.dataOffset + 4, riffEnd, &dataChunk)) {
      dataChunk = RiffChunk();
      return 0;
    }
    hasData = 1;
  }
  unread = dataChunk.size;
  return 1;
}

int WaveReader::seek(uint32_t offset) {
  if (vorbis != nullptr) {
    if (offset > dataChunk.size) offset = dataChunk.size;
    const uint32_t frameBytes = waveFormat.blockAlign;
    carryCount = 0;
    if (!vorbisSeek(vorbis, offset / frameBytes)) return 0;
    // The decoder is placed on a whole frame and the remaining bytes are read and dropped. For
    // offset 10 in stereo it goes to frame 2, unread becomes the size less 8, and reading 2 bytes
    // leaves the frame's other 2 in carry.
    unread = dataChunk.size - offset / frameBytes * frameBytes;
    uint8_t skipped[4];
    if (offset % frameBytes != 0) readVorbis(skipped, offset % frameBytes);
    return 1;
  }
  if (!rewind()) return 0;
  unread = offset < dataChunk.size ? dataChunk.size - offset : 0;
  return 1;
}

uint32_t WaveReader::read(uint8_t* destination, uint32_t size) {
  if (!hasData || destination == nullptr) return 0;
  if (vorbis != nullptr) return readVorbis(destination, size);
  uint32_t count = size < unread ? size : unread;
  if (count == 0) return 0;
  // With dataOffset 44, a chunk size of 100 and 60 bytes unread, reading goes on at byte 84. If
  // readAt fails, unread stays unchanged and so does the position.
  uint32_t offset = dataChunk.dataOffset + (dataChunk.size - unread);
  if (!readAt(offset, destination, count)) return 0;
  unread -= count;
  return count;
}
