/*
 * Encodes pictures, sounds and text into complete byte buffers in memory, then stores each buffer
 * through one shared routine that goes by way of a temporary file. The BMP and WAV writers build
 * their buffers from little-endian helpers, while the PNG writer adds big-endian fields,
 * checksummed chunks and a zlib wrapper. A successful write appends its path to a shared list, and
 * pictures and sounds also raise their own counter, so a failed file appears in neither.
 */
#include "Files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

int gPicturesWritten = 0;
int gSoundsWritten = 0;

namespace {

std::vector<std::string> gWritten;

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// The path is recorded only after the rename succeeds, and a path written twice is listed twice.
bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!makeParentFolders(path)) {
    std::fprintf(stderr, "assetgen: cannot create the folder of %s\n", path.c_str());
    return false;
  }
  // The temporary file sits beside its target, so the rename stays within one folder.
  std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", temp.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that the file is closed even after a short write.
  // Buffered data may fail only at this point, so its result counts too.
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "assetgen: failed to write %s\n", path.c_str());
  }
  if (ok) gWritten.push_back(path);
  return ok;
}

}  // namespace

bool makeParentFolders(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The answer rests on whether the folder exists now, because create_directories also returns
  // false when there was nothing to create.
  return std::filesystem::is_directory(folder, error);
}

bool writeBmp(const std::string& path, const Canvas& picture) {
  const uint32_t w = uint32_t(picture.width()), h = uint32_t(picture.height());
  // BMP rows are padded to a multiple of four bytes. A 273-pixel row has 819 bytes of colour and
  // becomes 820, so one zero byte follows it.
  const uint32_t rowBytes = (w * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * h;
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  put32(out, 54 + imageBytes);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);  // BITMAPINFOHEADER
  put32(out, w);
  put32(out, h);  // positive: rows stored bottom-up
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // no compression
  put32(out, imageBytes);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  const std::vector<uint32_t>& px = picture.data();
  for (uint32_t row = 0; row < h; ++row) {
    uint32_t y = h - 1 - row;
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t p = px[size_t(y) * w + x];
      out.push_back(uint8_t(p));
      out.push_back(uint8_t(p >> 8));
      out.push_back(uint8_t(p >> 16));
    }
    for (uint32_t pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  bool ok = writeAtomically(path, out);
  if (ok) ++gPicturesWritten;
  return ok;
}

const std::vector<std::string>& writtenFiles() { return gWritten; }

bool writeTextFile(const std::string& path, const std::string& text) {
  return writeAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : {'R', 'I', 'F', 'F'}) out.push_back(uint8_t(c));
  // The RIFF size leaves out its own first eight bytes: 44 header bytes minus 8 gives 36.
  put32(out, 36 + dataBytes);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(uint8_t(c));
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, uint32_t(sampleRate));
  put32(out, uint32_t(sampleRate) * 2);
  put16(out, 2);
  put16(out, 16);
  for (char c : {'d', 'a', 't', 'a'}) out.push_back(uint8_t(c));
  put32(out, dataBytes);
  for (float s : samples) {
    float v = s < -1 ? -1 : (s > 1 ? 1 : s);
    // Full scale maps to 32000, a little below the 16-bit limit. A sample of 0.5 becomes 16000,
    // and negatives keep their two's complement bits.
    put16(out, uint16_t(int16_t(std::lround(v * 32000.0f))));
  }
  bool ok = writeAtomically(path, out);
  if (ok) ++gSoundsWritten;
  return ok;
}

namespace {

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

uint32_t crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction yields a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void pngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  putBig32(out, uint32_t(body.size()));
  // The checksum covers the chunk's type and body but not its length, so it starts here.
  const size_t start = out.size();
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(type[i]));
  out.insert(out.end(), body.begin(), body.end());
  putBig32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks: the icon is small, and a
// stored stream needs no compressor.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t at = 0;
  do {
    // A stored block's length field has 16 bits. The 192-pixel icon has 192 * 769 = 147648 raw
    // bytes, giving blocks of 65535, 65535 and 16578.
    const size_t length = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    put16(out, uint32_t(length));
    put16(out, uint32_t(~length & 0xffff));
    out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + length));
    at += length;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, which zlib expects at the end, high byte first.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBig32(out, (b << 16) | a);
  return out;
}

}  // namespace

bool writePng(const std::string& path, const Canvas& picture, Rgb transparent) {
  const uint32_t w = uint32_t(picture.width()), h = uint32_t(picture.height());
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  putBig32(header, w);
  putBig32(header, h);
  for (uint8_t byte : {8, 6, 0, 0, 0}) header.push_back(byte);  // 8-bit RGBA, no interlace
  pngChunk(out, "IHDR", header);
  const uint32_t key = uint32_t(transparent.r) << 16 | uint32_t(transparent.g) << 8 | uint32_t(transparent.b);
  std::vector<uint8_t> raw;
  raw.reserve(size_t(h) * (w * 4 + 1));
  const std::vector<uint32_t>& px = picture.data();
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = px[size_t(y) * w + x] & 0xffffffu;
      raw.push_back(uint8_t(p >> 16));
      raw.push_back(uint8_t(p >> 8));
      raw.push_back(uint8_t(p));
      // Transparency goes by colour alone, so a pixel drawn in exactly the key colour vanishes
      // wherever it lies.
      raw.push_back(p == key ? 0 : 255);
    }
  }
  pngChunk(out, "IDAT", zlibStored(raw));
  pngChunk(out, "IEND", {});
  bool ok = writeAtomically(path, out);
  if (ok) ++gPicturesWritten;
  return ok;
}

std::string readText(const std::string& path) {
  // Binary mode keeps line endings as they are stored, so a carriage return reaches the caller.
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && s.size() < (1u << 20)) s.append(buf, n);
  std::fclose(f);
  return s;
}

bool fileExists(const std::string& path) {
  std::error_code error;
  // A folder gives false, and so does a failed query, since the error_code overload does not
  // throw.
  return std::filesystem::is_regular_file(path, error);
}
