// Decoded pictures, shared by every bitmap slot that shows the same file at
// the same size, and kept for a while after the last slot let go of them:
// the title picture is decoded once for its two screens, and a level's
// skin pictures once per process instead of at every level load.
//
// A picture is known by its path, the size asked and the file's stamp
// (size, times, inode), so a file changed on disk is decoded afresh.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

class PictureStore {
 public:
  using Pixels = std::shared_ptr<const uint32_t>;
  static constexpr int kEntries = 48;
  // Decoded pixels the store itself holds on to, beyond what slots hold
  // (the least lately asked for go first): a skin's pictures and the
  // title's come to about 6 MB.
  static constexpr size_t kKeptBytes = 12u * 1024u * 1024u;

  // The pixels of path at width x height: those held already for this
  // version of the file, or decoded now. Null with *errorCode set when the
  // file does not decode. *sourcePixels: the file's own picture area.
  Pixels get(const char* path, int32_t width, int32_t height, int* errorCode, int64_t* sourcePixels);
  // Bytes of pixels the store holds on to itself.
  size_t keptBytes() const;
  // Lets go of everything the store holds (slots keep theirs).
  void clear();

 private:
  struct Entry {
    char path[800] = {};
    int32_t width = 0, height = 0;
    platform::FileStamp stamp;
    int64_t sourcePixels = 0;
    std::weak_ptr<const uint32_t> shared;  // while any slot shows it
    Pixels kept;                             // while the store keeps it
    uint64_t lastAsked = 0;
  };
  Entry entries[kEntries];
  uint64_t asked = 0;

  Entry* find(const char* path, int32_t width, int32_t height, const platform::FileStamp& stamp);
  Entry* freeEntry();
  void trim(const Entry* keep);
};
