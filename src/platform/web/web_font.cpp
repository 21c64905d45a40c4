// The game's font in the browser: there is no fontconfig and no system
// font there, so the build rasterises the glyph boxes with the native
// FreeType code (tools/korvane-glyphs) and packs them into the game folder.
// This reads them back. The file is data like any other: one that is
// missing, short or of another layout leaves the game without a font and
// says why.
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/web/glyph_file.h"

namespace {

struct PackedFont {
  int tried = 0;
  int ready = 0;
  char error[256] = "no font opened yet";
  char file[glyphfile::kFaceNameBytes + 64] = "";
  uint8_t boxes[256][glyphfile::kBoxBytes] = {};
};
PackedFont gFont;

int readGlyphFile() {
  std::FILE* f = std::fopen(glyphfile::kPath, "rb");
  if (f == nullptr) {
    std::snprintf(gFont.error, sizeof gFont.error, "the glyph file %s is missing", glyphfile::kPath);
    return 0;
  }
  char magic[sizeof glyphfile::kMagic] = {};
  char face[glyphfile::kFaceNameBytes] = {};
  const bool ok = std::fread(magic, 1, sizeof magic, f) == sizeof magic &&
                  std::memcmp(magic, glyphfile::kMagic, sizeof magic) == 0 &&
                  std::fread(gFont.boxes, 1, sizeof gFont.boxes, f) == sizeof gFont.boxes &&
                  std::fread(face, 1, sizeof face, f) == sizeof face;
  std::fclose(f);
  if (!ok) {
    std::memset(gFont.boxes, 0, sizeof gFont.boxes);
    std::snprintf(gFont.error, sizeof gFont.error, "the glyph file %s is not one this game wrote",
                  glyphfile::kPath);
    return 0;
  }
  face[sizeof face - 1] = 0;
  std::snprintf(gFont.file, sizeof gFont.file, "%s (glyphs of %s)", glyphfile::kPath, face);
  return 1;
}

}  // namespace

namespace platform {

int fontOpen() {
  if (!gFont.tried) {
    gFont.tried = 1;
    gFont.ready = readGlyphFile();
    if (gFont.ready) gFont.error[0] = 0;
  }
  return gFont.ready;
}

const char* fontError() { return gFont.error; }

const char* fontFile() { return gFont.file; }

const uint8_t* fontGlyph(unsigned char c) { return gFont.ready ? gFont.boxes[c] : nullptr; }

}  // namespace platform
