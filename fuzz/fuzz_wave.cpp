// Wave files: the reader from memory, read out in odd-sized pieces, rewound
// and read again, as a sound clip fills its buffer.
#include <cstdint>

#include "sound/WaveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFF0u) return 0;
  WaveReader reader;
  if (!reader.openMemory(data, static_cast<uint32_t>(size))) return 0;
  const WaveFormat* format = reader.format();
  if (format == nullptr) __builtin_trap();  // open succeeded without a format
  uint8_t buffer[333];
  uint32_t total = 0;
  for (uint32_t got; (got = reader.read(buffer, sizeof buffer)) > 0;) total += got;
  if (total > reader.dataSize()) __builtin_trap();  // read past the data chunk
  reader.rewind();
  reader.read(buffer, 1);
  return 0;
}
