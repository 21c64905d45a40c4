// The game's font in the browser: there is no fontconfig and no system
// font there, so the build rasterises the glyph boxes with the native
// FreeType code (tools/korvane-glyphs) and packs them into the game folder
// as a glyph file, read back here once. A missing or broken file leaves the
// game without a font and says why, as a missing face does on the desktop.
#include <cstdio>

#include "platform/glyph_file.h"
#include "platform/platform.h"

namespace {

struct PackedFont {
  int tried = 0;
  int ready = 0;
  char error[256] = "no font opened yet";
  char file[glyphfile::kFaceNameBytes + 64] = "";
  glyphfile::Glyphs glyphs = {};
};
PackedFont gFont;

}  // namespace

namespace platform {

int fontOpen() {
  if (!gFont.tried) {
    gFont.tried = 1;
    gFont.ready = glyphfile::read(glyphfile::kFileName, &gFont.glyphs, gFont.error, sizeof gFont.error);
    if (gFont.ready) {
      gFont.error[0] = 0;
      std::snprintf(gFont.file, sizeof gFont.file, "%s (glyphs of %s)", glyphfile::kFileName, gFont.glyphs.face);
    }
  }
  return gFont.ready;
}

const char* fontError() { return gFont.error; }

const char* fontFile() { return gFont.file; }

const uint8_t* fontGlyph(unsigned char c) { return gFont.ready ? gFont.glyphs.boxes[c] : nullptr; }

}  // namespace platform
