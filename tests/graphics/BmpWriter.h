// Writes small Windows BMP files for the picture tests: every common kind,
// built byte by byte so that a test can also break any field on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bmp {

// A picture to encode: width x height 0x00RRGGBB pixels, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

enum class Kind {
  Pal1, Pal4, Pal8, Rle4, Rle8, Rgb16_555, Rgb16_565, Rgb24, Rgb32, Rgb32Bitfields, Core8
};

struct Options {
  Kind kind = Kind::Rgb24;
  bool topDown = false;
};

inline void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
inline void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}
inline void set32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

inline int bitsOf(Kind k) {
  switch (k) {
    case Kind::Pal1: return 1;
    case Kind::Pal4: case Kind::Rle4: return 4;
    case Kind::Pal8: case Kind::Rle8: case Kind::Core8: return 8;
    case Kind::Rgb16_555: case Kind::Rgb16_565: return 16;
    case Kind::Rgb24: return 24;
    default: return 32;
  }
}

// The palette of an indexed picture: its distinct colours in order of first
// appearance (the picture must have few enough for the depth).
inline std::vector<uint32_t> paletteOf(const Picture& p) {
  std::vector<uint32_t> pal;
  for (uint32_t c : p.pixels) {
    bool found = false;
    for (uint32_t q : pal) found = found || q == c;
    if (!found) pal.push_back(c);
  }
  return pal;
}
inline uint32_t indexOf(const std::vector<uint32_t>& pal, uint32_t c) {
  for (size_t i = 0; i < pal.size(); ++i)
    if (pal[i] == c) return static_cast<uint32_t>(i);
  return 0;
}

// One row of pixel data (padded to 4 bytes) for the uncompressed kinds.
inline std::string rowBytes(const Picture& p, int y, Kind k, const std::vector<uint32_t>& pal) {
  std::string r;
  const int bits = bitsOf(k);
  if (bits <= 8) {
    uint32_t acc = 0;
    int used = 0;
    for (int x = 0; x < p.width; ++x) {
      acc = (acc << bits) | indexOf(pal, p.at(x, y));
      used += bits;
      if (used == 8) {
        r += static_cast<char>(acc);
        acc = 0;
        used = 0;
      }
    }
    if (used) r += static_cast<char>(acc << (8 - used));
  } else {
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.at(x, y), red = c >> 16, green = (c >> 8) & 0xff, blue = c & 0xff;
      if (k == Kind::Rgb16_555) put16(r, ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
      else if (k == Kind::Rgb16_565) put16(r, ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
      else if (k == Kind::Rgb24) { r += static_cast<char>(blue); r += static_cast<char>(green); r += static_cast<char>(red); }
      else put32(r, c);
    }
  }
  while (r.size() % 4) r += '\0';
  return r;
}

// RLE data: each row as runs of equal indices, then end of line; end of
// bitmap at the close. Rows bottom-up.
inline std::string rleBytes(const Picture& p, Kind k, const std::vector<uint32_t>& pal) {
  std::string r;
  for (int y = p.height - 1; y >= 0; --y) {
    int x = 0;
    while (x < p.width) {
      uint32_t idx = indexOf(pal, p.at(x, y));
      int n = 1;
      while (x + n < p.width && n < 255 && indexOf(pal, p.at(x + n, y)) == idx) ++n;
      r += static_cast<char>(n);
      r += static_cast<char>(k == Kind::Rle4 ? (idx << 4) | idx : idx);
      x += n;
    }
    r += '\0';
    r += '\0';  // end of line
  }
  r += '\0';
  r += '\1';  // end of bitmap
  return r;
}

inline std::string encode(const Picture& p, Options o = {}) {
  const Kind k = o.kind;
  const int bits = bitsOf(k);
  std::vector<uint32_t> pal;
  if (bits <= 8) {
    pal = paletteOf(p);
    pal.resize(size_t{1} << bits, 0);
  }
  const bool core = k == Kind::Core8;
  const bool rle = k == Kind::Rle4 || k == Kind::Rle8;
  const bool fields = k == Kind::Rgb16_565 || k == Kind::Rgb32Bitfields;
  std::string data;
  if (rle) {
    data = rleBytes(p, k, pal);
  } else {
    for (int i = 0; i < p.height; ++i) data += rowBytes(p, o.topDown ? i : p.height - 1 - i, k, pal);
  }

  std::string info;
  if (core) {
    put32(info, 12);
    put16(info, p.width);
    put16(info, p.height);
    put16(info, 1);
    put16(info, bits);
  } else {
    put32(info, 40);
    put32(info, static_cast<uint32_t>(p.width));
    put32(info, static_cast<uint32_t>(o.topDown ? -p.height : p.height));
    put16(info, 1);
    put16(info, bits);
    put32(info, rle ? (k == Kind::Rle8 ? 1 : 2) : (fields ? 3 : 0));
    put32(info, static_cast<uint32_t>(data.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, static_cast<uint32_t>(pal.size()));
    put32(info, 0);
    if (k == Kind::Rgb16_565) { put32(info, 0xf800); put32(info, 0x07e0); put32(info, 0x001f); }
    if (k == Kind::Rgb32Bitfields) { put32(info, 0xff0000); put32(info, 0xff00); put32(info, 0xff); }
  }
  for (uint32_t c : pal) {
    info += static_cast<char>(c & 0xff);
    info += static_cast<char>((c >> 8) & 0xff);
    info += static_cast<char>((c >> 16) & 0xff);
    if (!core) info += '\0';
  }
  std::string file = "BM";
  put32(file, static_cast<uint32_t>(14 + info.size() + data.size()));
  put32(file, 0);
  put32(file, static_cast<uint32_t>(14 + info.size()));
  return file + info + data;
}

// Offsets of the info header's fields in a file written by encode.
constexpr size_t kOffBits = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22, kPlanes = 26,
                 kBitCount = 28, kCompression = 30, kColoursUsed = 46;

}  // namespace bmp
