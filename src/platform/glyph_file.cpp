/*
 * Stores the glyph boxes and face name as a flat image. Both directions go through magic, boxes
 * and name in the same order, so a layout change must be made in both. A failed read leaves zeroed
 * glyphs, not a partial set.
 */
#include "platform/glyph_file.h"

#include <cstdio>
#include <cstring>

namespace glyphfile {

int write(const char* path, const Glyphs& glyphs) {
  char temp[1024];
  // The returned length excludes the final zero: a path of 1019 characters fits with its suffix,
  // one of 1020 is refused before a cut-off name is opened.
  const int n = std::snprintf(temp, sizeof temp, "%s.tmp", path);
  if (n < 0 || static_cast<size_t>(n) >= sizeof temp) return 0;
  std::FILE* f = std::fopen(temp, "wb");
  if (f == nullptr) return 0;
  char face[kFaceNameBytes] = {};
  std::snprintf(face, sizeof face, "%s", glyphs.face);
  bool ok = std::fwrite(kMagic, 1, sizeof kMagic, f) == sizeof kMagic &&
            std::fwrite(glyphs.boxes, 1, sizeof glyphs.boxes, f) == sizeof glyphs.boxes &&
            std::fwrite(face, 1, sizeof face, f) == sizeof face;
  // Each call stands before "ok" so that it runs even after a failed write; buffered bytes may
  // fail only here, before the rename.
  ok = std::fflush(f) == 0 && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(temp, path) != 0) {
    std::remove(temp);
    return 0;
  }
  return 1;
}

int read(const char* path, Glyphs* out, char* error, size_t errorSize) {
  std::memset(out, 0, sizeof *out);
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    std::snprintf(error, errorSize, "the glyph file %s is missing", path);
    return 0;
  }
  char magic[sizeof kMagic] = {};
  const bool ok = std::fread(magic, 1, sizeof magic, f) == sizeof magic &&
                  std::memcmp(magic, kMagic, sizeof magic) == 0 &&
                  std::fread(out->boxes, 1, sizeof out->boxes, f) == sizeof out->boxes &&
                  std::fread(out->face, 1, sizeof out->face, f) == sizeof out->face;
  std::fclose(f);
  if (!ok) {
    std::memset(out, 0, sizeof *out);
    std::snprintf(error, errorSize, "the glyph file %s is not one this game wrote (or it is cut short)", path);
    return 0;
  }
  // The name's bytes come from the file and might fill the field without a zero.
  out->face[kFaceNameBytes - 1] = 0;
  return 1;
}

}  // namespace glyphfile
