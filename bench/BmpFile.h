// Writes 0x00RRGGBB pixels as a top-down 24-bit BMP file: the benchmarks'
// test picture and the picture of a timed frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

inline bool writeBmp24(const char* path, const uint32_t* pixels, int width, int height) {
  std::vector<uint8_t> file(54 + static_cast<size_t>(width) * height * 3);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(-height));  // top-down
  file[26] = 1;
  file[28] = 24;
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    file[54 + i * 3] = static_cast<uint8_t>(pixels[i]);
    file[55 + i * 3] = static_cast<uint8_t>(pixels[i] >> 8);
    file[56 + i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
  }
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && written;
}
