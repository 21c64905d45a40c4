// The game's font: found with fontconfig, rasterised once with FreeType.
//
// The face asked for is "Courier New" bold; fontconfig maps it to whatever
// metric-compatible face the system has. Failing a fixed-width match, any
// monospace bold face will do. Every character is scaled to an em of 11
// pixels and stretched sideways so that its advance is exactly 7 pixels,
// then kept as a coverage box around its 7x13 cell.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

constexpr int kEmPixels = 11;
constexpr int kAdvancePixels = 7;
constexpr int kBoxBytes = platform::kGlyphBoxWidth * platform::kGlyphBoxHeight;

struct FontState {
  int tried = 0;
  int ready = 0;
  char error[256] = "no font opened yet";
  char file[512] = "";
  uint8_t boxes[256][kBoxBytes] = {};
};
FontState gFont;

// Windows-1252 bytes 0x80 to 0x9f; 0 where the code page has no character.
const uint16_t kCp1252High[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

uint32_t unicodeOf(unsigned char c) {
  if (c < 0x20 || c == 0x7f) return 0;  // control bytes draw nothing
  if (c >= 0x80 && c < 0xa0) return kCp1252High[c - 0x80];
  return c;  // ASCII and Latin-1
}

// Asks fontconfig for the file of the face that best matches pattern.
int matchFace(const char* pattern, char* path, size_t size, int* index) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return 0;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return 0;
  FcChar8* file = nullptr;
  int ok = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    snprintf(path, size, "%s", reinterpret_cast<const char*>(file));
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    ok = 1;
  }
  FcPatternDestroy(match);
  return ok;
}

// Sizes the face: 11-pixel em, horizontal scale chosen so that the advance
// of a character is 7 pixels. Returns the baseline's row in the cell.
int sizeFace(FT_Face face) {
  const double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  double advance = face->max_advance_width;
  if (FT_Load_Char(face, 'M', FT_LOAD_NO_SCALE) == 0 && face->glyph->advance.x > 0) {
    advance = static_cast<double>(face->glyph->advance.x);
  }
  if (advance <= 0) advance = upem * 0.6;
  const double xEm = kAdvancePixels * upem / advance;
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(xEm * 64)), kEmPixels * 64, 72, 72);

  // The ascent of an 11-pixel em, kept so that descenders and the one-pixel
  // shadow below still fit in a 13-pixel line.
  int baseline = static_cast<int>(std::lround(face->ascender * kEmPixels / upem));
  if (baseline < 8) baseline = 8;
  if (baseline > 10) baseline = 10;
  return baseline;
}

// A floating mark (grave, acute, circumflex, tilde) that the hinter put
// above the cell is moved down into it, so that the mark and its shadow stay
// inside a 13-pixel line like every other character. Accented letters keep
// their shape.
void liftIntoCell(uint8_t* box) {
  constexpr int kTopRow = platform::kGlyphBoxTop + 1;  // room for the upper shadow
  constexpr int kMarkBottom = platform::kGlyphBoxTop + 4;
  int top = -1, bottom = -1;
  for (int by = 0; by < platform::kGlyphBoxHeight; ++by) {
    for (int bx = 0; bx < platform::kGlyphBoxWidth; ++bx) {
      if (box[by * platform::kGlyphBoxWidth + bx]) {
        if (top < 0) top = by;
        bottom = by;
        break;
      }
    }
  }
  if (top < 0 || top >= kTopRow || bottom > kMarkBottom) return;
  const int shift = kTopRow - top;
  memmove(box + shift * platform::kGlyphBoxWidth, box,
          static_cast<size_t>(platform::kGlyphBoxHeight - shift) * platform::kGlyphBoxWidth);
  memset(box, 0, static_cast<size_t>(shift) * platform::kGlyphBoxWidth);
}

void rasterise(FT_Face face, int baseline) {
  for (int c = 0; c < 256; ++c) {
    uint8_t* box = gFont.boxes[c];
    memset(box, 0, kBoxBytes);
    const uint32_t code = unicodeOf(static_cast<unsigned char>(c));
    if (code == 0) continue;
    const FT_UInt glyphIndex = FT_Get_Char_Index(face, code);
    if (glyphIndex == 0) continue;  // the face lacks it: leave the cell empty
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    const int originX = platform::kGlyphBoxLeft + g->bitmap_left;
    const int originY = platform::kGlyphBoxTop + baseline - g->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const int by = originY + static_cast<int>(row);
      if (by < 0 || by >= platform::kGlyphBoxHeight) continue;
      const unsigned char* src = bm.buffer + static_cast<long>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        const int bx = originX + static_cast<int>(col);
        if (bx < 0 || bx >= platform::kGlyphBoxWidth) continue;
        uint8_t v = 0;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          v = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
          v = src[col];
        }
        box[by * platform::kGlyphBoxWidth + bx] = v;
      }
    }
    liftIntoCell(box);
  }
}

int openFont() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    snprintf(gFont.error, sizeof gFont.error, "FreeType could not be initialised");
    return 0;
  }
  // The face asked for first; a monospace bold face if that match is not
  // fixed-width; any scalable match as a last resort.
  const char* patterns[] = {"Courier New:bold", "monospace:bold"};
  FT_Face chosen = nullptr;
  FT_Face fallback = nullptr;
  char chosenFile[512] = "", fallbackFile[512] = "";
  for (const char* pattern : patterns) {
    char path[512];
    int index = 0;
    if (!matchFace(pattern, path, sizeof path, &index)) continue;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, index, &face) != 0) continue;
    if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      continue;
    }
    if (FT_IS_FIXED_WIDTH(face)) {
      chosen = face;
      snprintf(chosenFile, sizeof chosenFile, "%s", path);
      break;
    }
    if (!fallback) {
      fallback = face;
      snprintf(fallbackFile, sizeof fallbackFile, "%s", path);
    } else {
      FT_Done_Face(face);
    }
  }
  if (!chosen && fallback) {
    chosen = fallback;
    fallback = nullptr;
    snprintf(chosenFile, sizeof chosenFile, "%s", fallbackFile);
  }
  if (fallback) FT_Done_Face(fallback);
  // The face is found; fontconfig's caches are not needed again.
  FcFini();
  if (!chosen) {
    snprintf(gFont.error, sizeof gFont.error,
             "fontconfig found no scalable face for \"Courier New\" or monospace");
    FT_Done_FreeType(library);
    return 0;
  }
  rasterise(chosen, sizeFace(chosen));
  snprintf(gFont.file, sizeof gFont.file, "%s", chosenFile);
  // Every glyph is cached; the face is not needed any more.
  FT_Done_Face(chosen);
  FT_Done_FreeType(library);
  return 1;
}

}  // namespace

namespace platform {

int fontOpen() {
  if (!gFont.tried) {
    gFont.tried = 1;
    gFont.ready = openFont();
    if (gFont.ready) gFont.error[0] = 0;
  }
  return gFont.ready;
}

const char* fontError() { return gFont.error; }

const char* fontFile() { return gFont.file; }

const uint8_t* fontGlyph(unsigned char c) { return gFont.ready ? gFont.boxes[c] : nullptr; }

}  // namespace platform
