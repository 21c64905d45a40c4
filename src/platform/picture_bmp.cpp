// Windows BMP pictures: checked here, decoded by SDL2's BMP reader,
// converted once to 0x00RRGGBB and scaled nearest-neighbour.
//
// Picture files come from level and skin folders, so they are untrusted:
// every size in the headers is checked against the file before SDL sees the
// data. A file that fails a check is a failed load, never a crash.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr int64_t kMaxSide = 16384;                 // widest or tallest picture accepted
constexpr int64_t kMaxPixels = 16ll * 1024 * 1024;  // largest picture area accepted (4096 x 4096)
constexpr int64_t kMaxFileBytes = 200ll * 1024 * 1024;
constexpr int64_t kFileHeaderBytes = 14;

enum Compression : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t i32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }

// Reads a whole file. Returns 1 and fills data, 0 with *errorCode set.
int readFile(const char* path, std::vector<uint8_t>& data, int* errorCode) {
  FILE* f = platform::openRegularFile(path, 0, nullptr);  // never a FIFO or a device
  if (!f) {
    *errorCode = platform::PICTURE_NOT_FOUND;
    return 0;
  }
  int ok = 0;
  if (fseek(f, 0, SEEK_END) == 0) {
    long size = ftell(f);
    if (size < 0) {
      *errorCode = platform::PICTURE_NOT_FOUND;  // a folder, a pipe: not a picture file
    } else if (size > kMaxFileBytes) {
      *errorCode = platform::PICTURE_NO_MEMORY;
    } else if (fseek(f, 0, SEEK_SET) == 0) {
      data.resize(static_cast<size_t>(size));
      ok = size == 0 || fread(data.data(), 1, data.size(), f) == data.size();
      if (!ok) *errorCode = platform::PICTURE_BAD_DATA;
    }
  } else {
    *errorCode = platform::PICTURE_NOT_FOUND;
  }
  fclose(f);
  return ok;
}

// What the checked headers say.
struct BmpInfo {
  int64_t width = 0, height = 0;  // height positive; topDown tells the order
  int topDown = 0;
  uint32_t bits = 0, compression = BI_RGB;
  int64_t offBits = 0, rowBytes = 0;
  uint32_t masks[3] = {};  // red, green, blue of a BI_BITFIELDS picture
};

// Checks the headers of a BMP file against its real size. Returns 0 (with
// the error code) for anything SDL should not be handed.
int checkHeader(const std::vector<uint8_t>& data, BmpInfo* info, int* errorCode) {
  *errorCode = platform::PICTURE_BAD_DATA;
  const int64_t fileSize = static_cast<int64_t>(data.size());
  const uint8_t* d = data.data();
  if (fileSize < kFileHeaderBytes + 12) return 0;
  if (d[0] != 'B' || d[1] != 'M') return 0;
  const int64_t offBits = u32(d + 10);  // bfSize is often wrong and is ignored
  const int64_t headerSize = u32(d + 14);
  // Core (12), info (40) and its extensions (52, 56, 108, 124).
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
      headerSize != 108 && headerSize != 124) {
    return 0;
  }
  if (kFileHeaderBytes + headerSize > fileSize) return 0;
  const uint8_t* h = d + kFileHeaderBytes;

  int64_t w, ht;
  uint32_t planes, bits, compression = BI_RGB, colours = 0;
  int64_t paletteEntry;
  int64_t masksAfterHeader = 0;
  if (headerSize == 12) {
    w = u16(h + 4);
    ht = u16(h + 6);
    planes = u16(h + 8);
    bits = u16(h + 10);
    paletteEntry = 3;
  } else {
    w = i32(h + 4);
    ht = i32(h + 8);  // negative: top-down
    planes = u16(h + 12);
    bits = u16(h + 14);
    compression = u32(h + 16);
    colours = u32(h + 32);
    paletteEntry = 4;
    if (headerSize == 40 && compression == BI_BITFIELDS) masksAfterHeader = 12;
  }
  const int topDown = ht < 0;
  const int64_t absHeight = topDown ? -ht : ht;  // 64-bit: INT_MIN stays positive
  if (w <= 0 || absHeight <= 0 || w > kMaxSide || absHeight > kMaxSide) return 0;
  if (w * absHeight > kMaxPixels) {
    *errorCode = platform::PICTURE_NO_MEMORY;
    return 0;
  }
  if (planes != 1) return 0;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
  switch (compression) {
    case BI_RGB:
      break;
    case BI_RLE8:
      if (bits != 8 || topDown) return 0;
      break;
    case BI_RLE4:
      if (bits != 4 || topDown) return 0;
      break;
    case BI_BITFIELDS:
      if (bits != 16 && bits != 32) return 0;
      break;
    default:
      return 0;  // embedded JPEG or PNG, Huffman, RLE24: not ours
  }

  // The palette of an indexed picture lies between the header and the pixels.
  const int64_t paletteStart = kFileHeaderBytes + headerSize + masksAfterHeader;
  if (bits <= 8) {
    const int64_t most = int64_t{1} << bits;
    int64_t count = colours == 0 ? most : colours;
    if (count > most) return 0;
    if (headerSize == 12) count = most;  // core files always carry the full table
    if (paletteStart + count * paletteEntry > fileSize) return 0;
  }
  if (paletteStart > fileSize) return 0;
  if (offBits < paletteStart || offBits >= fileSize) return 0;

  const int64_t rowBytes = ((w * bits + 31) / 32) * 4;
  if (compression == BI_RGB || compression == BI_BITFIELDS) {
    if (rowBytes * absHeight > fileSize - offBits) return 0;  // truncated
  }
  if (compression == BI_BITFIELDS) {
    // In the info header's extension, or just after a plain info header.
    const uint8_t* m = h + 40;
    for (int i = 0; i < 3; ++i) info->masks[i] = u32(m + 4 * i);
  }
  info->width = w;
  info->height = absHeight;
  info->topDown = topDown;
  info->bits = bits;
  info->compression = compression;
  info->offBits = offBits;
  info->rowBytes = rowBytes;
  *errorCode = 0;
  return 1;
}

// One colour channel of a bit-field pixel widened to eight bits.
struct Channel {
  uint32_t mask = 0, shift = 0, most = 0;
  explicit Channel(uint32_t m) : mask(m) {
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    most = mask >> shift;
  }
  uint32_t of(uint32_t raw) const {
    if (!most) return 0;
    const uint64_t v = (raw & mask) >> shift;
    return static_cast<uint32_t>((v * 255 + most / 2) / most);
  }
};

// Bit-field pictures whose masks SDL has no pixel format for (any masks
// are legal in the file): decoded here, from the checked sizes.
int decodeBitfields(const std::vector<uint8_t>& data, const BmpInfo& info,
                    std::vector<uint32_t>& pixels) {
  const Channel red(info.masks[0]), green(info.masks[1]), blue(info.masks[2]);
  const int64_t w = info.width, h = info.height;
  pixels.resize(static_cast<size_t>(w * h));
  for (int64_t y = 0; y < h; ++y) {
    const int64_t fileRow = info.topDown ? y : h - 1 - y;
    const uint8_t* row = data.data() + info.offBits + fileRow * info.rowBytes;
    uint32_t* dst = pixels.data() + y * w;
    for (int64_t x = 0; x < w; ++x) {
      const uint32_t raw = info.bits == 16 ? u16(row + 2 * x) : u32(row + 4 * x);
      dst[x] = (red.of(raw) << 16) | (green.of(raw) << 8) | blue.of(raw);
    }
  }
  return 1;
}

// Decodes with SDL's reader and converts to 0x00RRGGBB.
int decodeWithSdl(const std::vector<uint8_t>& data, std::vector<uint32_t>& pixels, int* w, int* h,
                  int* errorCode);

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int decodeWithSdl(const std::vector<uint8_t>& data, std::vector<uint32_t>& pixels, int* w, int* h,
                  int* errorCode) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (!rw) {
    *errorCode = platform::PICTURE_NO_MEMORY;
    return 0;
  }
  SurfacePtr decoded(SDL_LoadBMP_RW(rw, 1));
  if (!decoded) {
    *errorCode = platform::PICTURE_BAD_DATA;
    return 0;
  }
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGB888, 0));
  decoded.reset();
  if (!rgb || rgb->w <= 0 || rgb->h <= 0) {
    *errorCode = platform::PICTURE_BAD_DATA;
    return 0;
  }
  if (SDL_MUSTLOCK(rgb.get())) SDL_LockSurface(rgb.get());
  *w = rgb->w;
  *h = rgb->h;
  pixels.resize(static_cast<size_t>(*w) * *h);
  const uint8_t* base = static_cast<const uint8_t*>(rgb->pixels);
  for (int y = 0; y < *h; ++y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * rgb->pitch);
    uint32_t* dst = pixels.data() + static_cast<size_t>(y) * *w;
    for (int x = 0; x < *w; ++x) dst[x] = src[x] & 0x00ffffffu;
  }
  if (SDL_MUSTLOCK(rgb.get())) SDL_UnlockSurface(rgb.get());
  return 1;
}

}  // namespace

namespace platform {

int loadPictureScaled(const char* path, int width, int height, uint32_t* out, int* errorCode) {
  int64_t sourcePixels = 0;
  return loadPictureScaled(path, width, height, out, errorCode, &sourcePixels);
}

int loadPictureScaled(const char* path, int width, int height, uint32_t* out, int* errorCode,
                      int64_t* sourcePixels) {
  int64_t unusedPixels = 0;
  if (!sourcePixels) sourcePixels = &unusedPixels;
  *sourcePixels = 0;
  int unused = 0;
  if (!errorCode) errorCode = &unused;
  if (!path || !out) {
    *errorCode = PICTURE_NOT_FOUND;
    return 0;
  }
  if (width <= 0 || height <= 0) {
    *errorCode = PICTURE_BAD_SIZE;
    return 0;
  }

  std::vector<uint8_t> data;
  BmpInfo info;
  if (!readFile(path, data, errorCode)) return 0;
  if (!checkHeader(data, &info, errorCode)) return 0;

  std::vector<uint32_t> src;
  int srcW = 0, srcH = 0;
  if (!decodeWithSdl(data, src, &srcW, &srcH, errorCode)) {
    if (info.compression != BI_BITFIELDS) return 0;
    decodeBitfields(data, info, src);
    srcW = static_cast<int>(info.width);
    srcH = static_cast<int>(info.height);
  }
  data = {};
  *sourcePixels = static_cast<int64_t>(srcW) * srcH;

  // Nearest neighbour: the source pixel under each target pixel's corner.
  std::vector<int> columnOf(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    columnOf[x] = static_cast<int>(static_cast<int64_t>(x) * srcW / width);
  }
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>(static_cast<int64_t>(y) * srcH / height);
    const uint32_t* row = src.data() + static_cast<size_t>(sy) * srcW;
    uint32_t* dst = out + static_cast<size_t>(y) * width;
    if (width == srcW) {
      memcpy(dst, row, sizeof(uint32_t) * static_cast<size_t>(width));
    } else {
      for (int x = 0; x < width; ++x) dst[x] = row[columnOf[x]];
    }
  }
  *errorCode = 0;
  return 1;
}

}  // namespace platform
