// The music playlist kMusicPlaylist.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/AssetNames.h"
#include "sound/gvSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::folder() + "/kvnplaylist.txt";
  if (!fuzz::writeFile(path, data, size)) return 0;
  loadPlaylist(path.c_str());
  if (gPlaylist.count < 0 || gPlaylist.count > Playlist::kCapacity) __builtin_trap();
  for (int i = 0; i < gPlaylist.count; ++i) {
    // currentTrackName() takes no index, so each entry is first selected through the shared
    // gPlaylist.
    gPlaylist.trackIndex = i;
    // A length equal to kPathLength already traps, since the terminating zero must fit too.
    if (std::strlen(currentTrackName()) >= static_cast<size_t>(Playlist::kPathLength)) __builtin_trap();
  }
  return 0;
}
