#include "Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>

int gPicturesWritten = 0;
int gSoundsWritten = 0;

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!makeParentFolders(path)) {
    std::fprintf(stderr, "assetgen: cannot create the folder of %s\n", path.c_str());
    return false;
  }
  std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", temp.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "assetgen: failed to write %s\n", path.c_str());
  }
  return ok;
}

}  // namespace

bool makeParentFolders(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool writeBmp(const std::string& path, const Canvas& picture) {
  const uint32_t w = uint32_t(picture.width()), h = uint32_t(picture.height());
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

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : {'R', 'I', 'F', 'F'}) out.push_back(uint8_t(c));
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
    put16(out, uint16_t(int16_t(std::lround(v * 32000.0f))));
  }
  bool ok = writeAtomically(path, out);
  if (ok) ++gSoundsWritten;
  return ok;
}

std::string readText(const std::string& path) {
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
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
