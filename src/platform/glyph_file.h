// The font as a file of glyph boxes: written at build time by
// tools/korvane-glyphs from the FreeType rasterising, read by the web back
// end (a browser has no fontconfig and no system fonts). Layout:
//   8 bytes          kMagic
//   256 boxes        kGlyphBoxWidth x kGlyphBoxHeight coverage bytes each, by byte value
//   kFaceNameBytes   the face's file name, zero-padded
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace glyphfile {

constexpr char kMagic[8] = {'K', 'V', 'G', 'L', 'Y', 'P', 'H', '1'};
constexpr int kBoxBytes = platform::kGlyphBoxWidth * platform::kGlyphBoxHeight;
constexpr int kFaceNameBytes = 256;
constexpr const char* kFileName = "korvane.glyphs";  // in the game folder

struct Glyphs {
  uint8_t boxes[256][kBoxBytes];
  char face[kFaceNameBytes];  // always zero-terminated
};

// Writes the glyphs through a temporary file renamed over path. Returns 1
// on success; on failure the old file (if any) is kept.
int write(const char* path, const Glyphs& glyphs);

// Reads a glyph file. Returns 1 on success; 0 for a missing file, a file of
// another layout or a short one, with the reason in error (out is then
// cleared).
int read(const char* path, Glyphs* out, char* error, size_t errorSize);

}  // namespace glyphfile
