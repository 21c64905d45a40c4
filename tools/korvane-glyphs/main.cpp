// Writes the font's glyph boxes, rasterised by FreeType as the desktop game
// does it, as a glyph file (platform/glyph_file.h) for the web version.
#include <cstdio>
#include <cstring>

#include "platform/glyph_file.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvane-glyphs OUT_FILE\n");
    return 2;
  }
  if (!platform::fontOpen()) {
    std::fprintf(stderr, "korvane-glyphs: %s\n", platform::fontError());
    return 1;
  }
  static glyphfile::Glyphs glyphs = {};
  for (int c = 0; c < 256; ++c) {
    std::memcpy(glyphs.boxes[c], platform::fontGlyph(static_cast<unsigned char>(c)), glyphfile::kBoxBytes);
  }
  std::snprintf(glyphs.face, sizeof glyphs.face, "%s", platform::fontFile());
  if (!glyphfile::write(argv[1], glyphs)) {
    std::fprintf(stderr, "korvane-glyphs: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
