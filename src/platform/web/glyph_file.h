// The layout of the packed glyph file, shared by the tool that writes it
// (natively, with FreeType) and the web back end that reads it:
//   8 bytes   kMagic
//   256 boxes of kGlyphBoxWidth x kGlyphBoxHeight coverage bytes, by byte
//   kFaceNameBytes of the face's file name, zero-padded
#pragma once

#include "platform/platform.h"

namespace glyphfile {
constexpr char kMagic[8] = {'K', 'V', 'G', 'L', 'Y', 'P', 'H', '1'};
constexpr int kBoxBytes = platform::kGlyphBoxWidth * platform::kGlyphBoxHeight;
constexpr int kFaceNameBytes = 256;
constexpr const char* kPath = "korvane.glyphs";  // in the game folder
}  // namespace glyphfile
