// Writes the font's glyph boxes in the layout of platform/web/glyph_file.h,
// through a temporary file renamed into place.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/web/glyph_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvane-glyphs OUT_FILE\n");
    return 2;
  }
  if (!platform::fontOpen()) {
    std::fprintf(stderr, "korvane-glyphs: %s\n", platform::fontError());
    return 1;
  }
  const std::string out = argv[1];
  const std::string temp = out + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "korvane-glyphs: cannot write %s\n", temp.c_str());
    return 1;
  }
  bool ok = std::fwrite(glyphfile::kMagic, 1, sizeof glyphfile::kMagic, f) == sizeof glyphfile::kMagic;
  for (int c = 0; c < 256 && ok; ++c) {
    ok = std::fwrite(platform::fontGlyph(static_cast<unsigned char>(c)), 1, glyphfile::kBoxBytes, f) ==
         static_cast<size_t>(glyphfile::kBoxBytes);
  }
  char face[glyphfile::kFaceNameBytes] = {};
  std::snprintf(face, sizeof face, "%s", platform::fontFile());
  ok = ok && std::fwrite(face, 1, sizeof face, f) == sizeof face;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), out.c_str()) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "korvane-glyphs: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
