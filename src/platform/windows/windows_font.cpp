// The game's font on Windows: the glyph boxes the build rasterised with the
// FreeType code of the Linux build (tools/korvane-glyphs), so the text is
// drawn pixel for pixel as on Linux without a font library or a system font.
// The glyph file lies in the game folder; a program started elsewhere (the
// unit tests, a tool) finds the one beside itself. A missing or broken file
// leaves the game without a font and says why.
#include <cstdio>
#include <string>

#include "platform/glyph_file.h"
#include "platform/platform.h"
#include "platform/windows/windows_text.h"

namespace {

struct PackedFont {
  int tried = 0;
  int ready = 0;
  char error[256] = "no font opened yet";
  char file[1024] = "";
  glyphfile::Glyphs glyphs = {};
};
PackedFont gFont;

bool readFrom(const std::string& path) {
  if (!glyphfile::read(path.c_str(), &gFont.glyphs, gFont.error, sizeof gFont.error)) return false;
  gFont.error[0] = 0;
  std::snprintf(gFont.file, sizeof gFont.file, "%s (glyphs of %s)", path.c_str(), gFont.glyphs.face);
  return true;
}

}  // namespace

namespace platform {

int fontOpen() {
  if (!gFont.tried) {
    gFont.tried = 1;
    gFont.ready = readFrom(glyphfile::kFileName) ? 1 : 0;
    std::string beside;
    if (!gFont.ready && wintext::narrow(wintext::programFolder().c_str(), &beside) && !beside.empty()) {
      gFont.ready = readFrom(beside + "\\" + glyphfile::kFileName) ? 1 : 0;
    }
  }
  return gFont.ready;
}

const char* fontError() { return gFont.error; }

const char* fontFile() { return gFont.file; }

const uint8_t* fontGlyph(unsigned char c) { return gFont.ready ? gFont.glyphs.boxes[c] : nullptr; }

}  // namespace platform
