// Reads RIFF/WAVE files: finds the format and the sample data and hands out
// the sample bytes. Where the build decodes Ogg Vorbis (the web version's
// music, see VorbisStream.h) an Ogg file reads as the 16-bit PCM it holds,
// and a missing "name.wav" is looked for as "name.ogg". Every size read from the file is checked against the
// chunk that holds it and against the file's size before it is used, so a
// broken file is refused, never read past.
#pragma once

#include <cstdint>
#include <cstdio>

struct VorbisStream;

// The wave format record: the 16-byte PCM format, then for other format tags
// the extra-size field and (up to kMaxExtra of) its extra bytes.
struct WaveFormat {
  static constexpr int kMaxExtra = 64;
  static constexpr uint16_t kTagPcm = 1;
  static constexpr uint16_t kTagExtensible = 0xFFFE;

  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;                 // as the file states it
  uint8_t extra[kMaxExtra] = {};          // the first extra bytes
};

// A chunk found inside the RIFF contents.
struct RiffChunk {
  char id[5] = {};        // four characters and a NUL
  uint32_t size = 0;      // bytes of contents (the pad byte not counted)
  uint32_t dataOffset = 0;  // where the contents start in the file
};

class WaveReader {
 public:
  WaveReader() = default;
  ~WaveReader();
  WaveReader(const WaveReader&) = delete;
  WaveReader& operator=(const WaveReader&) = delete;

  // Opens a wave file and positions the reader at the start of its sample
  // data. Returns 1 when a valid format and a data chunk were found (the
  // data chunk may be empty), 0 otherwise; on 0 the file is closed and
  // format() is null.
  int open(const char* path);
  // The same for a wave file held in memory (the bytes are copied).
  int openMemory(const uint8_t* bytes, uint32_t size);

  // Back to the start of the sample data. Returns 1 when there is a data
  // chunk to go back to.
  int rewind();
  // To offset bytes into the sample data (at most its end). Returns 1 when
  // there is a data chunk.
  int seek(uint32_t offset);
  // Copies up to size bytes of sample data; never passes the end of the data
  // chunk. Returns the bytes copied; 0 at the end or when the file cannot
  // be read.
  uint32_t read(uint8_t* destination, uint32_t size);
  void close();

  const WaveFormat* format() const { return hasFormat ? &waveFormat : nullptr; }
  uint32_t dataSize() const { return dataChunk.size; }
  uint32_t remaining() const { return unread; }

 private:
  int parse();
  int findChunk(const char* id, uint32_t from, uint32_t end, RiffChunk* out);
  int readFormat();
  int readAt(uint32_t offset, void* destination, uint32_t size);
  int openVorbis();
  uint32_t readVorbis(uint8_t* destination, uint32_t size);

  FILE* file = nullptr;
  uint8_t* memory = nullptr;  // a copy of the bytes of openMemory
  uint32_t fileSize = 0;

  RiffChunk riffChunk;        // the outer chunk; its form type must be "WAVE"
  RiffChunk dataChunk;
  uint32_t unread = 0;        // bytes of the data chunk not read yet
  int hasData = 0;
  int hasFormat = 0;
  WaveFormat waveFormat;

  // An Ogg Vorbis file: the decoder, and the bytes of a sample frame cut
  // by a read that ended inside it.
  VorbisStream* vorbis = nullptr;
  uint8_t carry[4] = {};
  uint32_t carryCount = 0;
};
