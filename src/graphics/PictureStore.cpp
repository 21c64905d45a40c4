/*
 * Answers a picture request from a fixed table, matching on path, size and file stamp, and decodes
 * only when no live entry fits. An entry reaches its pixels through a weak reference, which lasts
 * as long as some holder does, and through an optional strong one that counts towards the byte
 * budget. Each hit or newly stored picture takes the next number of a shared counter, and the
 * lowest number marks what is dropped first.
 */
#include "graphics/PictureStore.h"

#include <cstring>
#include <new>

namespace {

size_t bytesOf(int32_t width, int32_t height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t);
}

}  // namespace

PictureStore::Entry* PictureStore::find(const char* path, int32_t width, int32_t height,
                                        const platform::FileStamp& stamp) {
  for (Entry& e : entries) {
    if (e.width != width || e.height != height || !(e.stamp == stamp)) continue;
    if (std::strncmp(e.path, path, sizeof e.path) != 0) continue;
    // The entry still names the picture, but its last holder has let go and there is nothing to
    // hand out.
    if (!e.kept && e.shared.expired()) continue;
    return &e;
  }
  return nullptr;
}

// An entry nobody holds, else the one the store keeps that was asked for
// least lately (slots that show it keep their pixels).
PictureStore::Entry* PictureStore::freeEntry() {
  Entry* oldest = nullptr;
  for (Entry& e : entries) {
    // An entry never filled has an empty weak reference, which also counts as expired.
    if (!e.kept && e.shared.expired()) return &e;
    if (oldest == nullptr || e.lastAsked < oldest->lastAsked) oldest = &e;
  }
  return oldest;
}

size_t PictureStore::keptBytes() const {
  size_t total = 0;
  for (const Entry& e : entries) total += e.kept ? bytesOf(e.width, e.height) : 0;
  return total;
}

// Drops strong references only, so an entry whose pixels are still held elsewhere can be found
// again. Six 800x600 pictures take 11,520,000 bytes and fit; a seventh makes 13,440,000, so the
// oldest goes.
void PictureStore::trim(const Entry* keep) {
  size_t total = keptBytes();
  while (total > kKeptBytes) {
    Entry* oldest = nullptr;
    for (Entry& e : entries) {
      if (&e == keep || !e.kept) continue;
      if (oldest == nullptr || e.lastAsked < oldest->lastAsked) oldest = &e;
    }
    if (oldest == nullptr) return;
    total -= bytesOf(oldest->width, oldest->height);
    oldest->kept.reset();
  }
}

PictureStore::Pixels PictureStore::get(const char* path, int32_t width, int32_t height, int* errorCode,
                                       int64_t* sourcePixels) {
  *sourcePixels = 0;
  platform::FileStamp stamp;
  const int stamped = platform::fileStamp(path, &stamp);
  if (stamped) {
    if (Entry* e = find(path, width, height, stamp)) {
      e->lastAsked = ++asked;
      Pixels pixels = e->kept ? e->kept : e->shared.lock();
      // The store had let go of these pixels while a holder kept them alive; being asked for again
      // earns them a place in the budget.
      if (!e->kept && bytesOf(width, height) <= kKeptBytes) {
        e->kept = pixels;
        trim(e);
      }
      *sourcePixels = e->sourcePixels;
      *errorCode = 0;
      return pixels;
    }
  }

  std::unique_ptr<uint32_t[]> decoded(new (std::nothrow) uint32_t[static_cast<size_t>(width) * height]);
  if (!decoded) {
    *errorCode = platform::PICTURE_NO_MEMORY;
    return nullptr;
  }
  // On failure the table is untouched, so no failed decode is remembered and the next request
  // tries the file again.
  if (!platform::loadPictureScaled(path, width, height, decoded.get(), errorCode, sourcePixels)) return nullptr;
  // Not shared_ptr<T[]>: some standard libraries still get its weak_ptr
  // wrong, so the array's own deleter is named instead.
  Pixels pixels(decoded.release(), std::default_delete<uint32_t[]>());
  // A file that cannot be told apart from its next version is not kept.
  if (!stamped || std::strlen(path) >= sizeof(Entry::path)) return pixels;
  Entry* e = freeEntry();
  *e = Entry();
  // Copies at most 799 characters; the entry was just reset, so the last byte stays zero and ends
  // the string.
  std::strncpy(e->path, path, sizeof e->path - 1);
  e->width = width;
  e->height = height;
  e->stamp = stamp;
  e->sourcePixels = *sourcePixels;
  e->shared = pixels;
  e->lastAsked = ++asked;
  if (bytesOf(width, height) <= kKeptBytes) e->kept = pixels;
  trim(e);
  return pixels;
}

// Weak references go too, so a picture still on show is decoded anew at the next request.
void PictureStore::clear() {
  for (Entry& e : entries) e = Entry();
}
