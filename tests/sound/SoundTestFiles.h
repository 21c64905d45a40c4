// Small helpers for the sound tests: a temporary folder, wave files put
// together chunk by chunk, and reading back the log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"

namespace soundtest {

using Bytes = std::vector<uint8_t>;

class TempFolder {
 public:
  TempFolder() {
    root = makeTemporaryFolder("korvane-sound-");
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The full path of a file in the folder; its sub-folders are made.
  std::string file(const std::string& relative) const {
    std::filesystem::path p = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
  }
  const std::string& path() const { return root; }

 private:
  std::string root;
};

inline void put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// One chunk: identifier, stated size (the real size unless given), contents
// and the pad byte after odd-sized contents.
inline Bytes chunk(const char* id, const Bytes& contents, int64_t statedSize = -1) {
  Bytes b(id, id + 4);
  put32(b, statedSize >= 0 ? static_cast<uint32_t>(statedSize) : static_cast<uint32_t>(contents.size()));
  b.insert(b.end(), contents.begin(), contents.end());
  if (contents.size() & 1) b.push_back(0);
  return b;
}

// The 16-byte PCM format record.
inline Bytes pcmFormat(int channels, int rate, int bits, uint16_t tag = 1) {
  Bytes b;
  int align = bits / 8 * channels;
  put16(b, tag);
  put16(b, static_cast<uint32_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  put32(b, static_cast<uint32_t>(rate * align));
  put16(b, static_cast<uint32_t>(align));
  put16(b, static_cast<uint32_t>(bits));
  return b;
}

// A whole file: "RIFF", size, form type, then the chunks.
inline Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE",
                  const char* tag = "RIFF", int64_t statedSize = -1) {
  Bytes body(form, form + 4);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b(tag, tag + 4);
  put32(b, statedSize >= 0 ? static_cast<uint32_t>(statedSize) : static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Sample bytes: a ramp, so a test can tell which bytes it got.
inline Bytes ramp(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
  return b;
}

// A plain PCM file with `frames` sample frames.
inline Bytes simpleWave(int channels, int rate, int bits, size_t frames) {
  return riff({chunk("fmt ", pcmFormat(channels, rate, bits)),
               chunk("data", ramp(frames * static_cast<size_t>(bits / 8 * channels)))});
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes readBytes(const std::string& path) {
  std::string text = readText(path);
  return Bytes(text.begin(), text.end());
}

}  // namespace soundtest
