#include "sound/WaveReader.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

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

}  // namespace

WaveReader::~WaveReader() { close(); }

void WaveReader::close() {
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
  if (file == nullptr) return 0;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || static_cast<unsigned long>(size) > kMaxFileSize) {
    close();
    return 0;
  }
  fileSize = static_cast<uint32_t>(size);
  if (!parse()) {
    close();
    return 0;
  }
  return 1;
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
  if (size < 4 || size > fileSize - 8) return 0;
  std::memcpy(riffChunk.id, "RIFF", 5);
  riffChunk.size = size;
  riffChunk.dataOffset = 8;

  if (!readFormat()) return 0;
  hasFormat = 1;
  if (!rewind()) {
    hasFormat = 0;
    return 0;
  }
  return 1;
}

int WaveReader::rewind() {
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
  if (!rewind()) return 0;
  unread = offset < dataChunk.size ? dataChunk.size - offset : 0;
  return 1;
}

uint32_t WaveReader::read(uint8_t* destination, uint32_t size) {
  if (!hasData || destination == nullptr) return 0;
  uint32_t count = size < unread ? size : unread;
  if (count == 0) return 0;
  uint32_t offset = dataChunk.dataOffset + (dataChunk.size - unread);
  if (!readAt(offset, destination, count)) return 0;
  unread -= count;
  return count;
}
