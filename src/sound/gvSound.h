// Six sound channels (0 music, 1 and 2 effects, 5 pause music) and the
// music playlist. Callers test musicOn and sfxOn themselves.
#pragma once

#include <cstdint>

class SoundClip;
class SoundDevice;

struct SoundChannel {
  SoundClip* clip = nullptr;
  int loop = 0;
};

class gvSound {
 public:
  static constexpr int kChannels = 6;
  gvSound();
  ~gvSound();  // stops, rewinds and destroys every channel's clip, closes the device
  gvSound(const gvSound&) = delete;
  gvSound& operator=(const gvSound&) = delete;

  void initSound();
  void playSoundFile(int channel, const char* path, int loop);
  void stopChannel(int channel);
  int isChannelPlaying(int channel);
  void resumeChannel(int channel);
};

// The music playlist: up to 32 wave files, each kept as a path to play and
// a name to show.
struct Playlist {
  static constexpr int kCapacity = 32;
  char paths[kCapacity][1024] = {};
  char names[kCapacity][1024] = {};
  int32_t count = 0;
  int32_t trackIndex = 0;
};
extern Playlist gPlaylist;

void loadPlaylist();            // "kvn-music/kvnplaylist.txt"
void nextTrack(gvSound* sound); // trackIndex + 1 (wraps) and plays it on channel 0
void resetPlaylist();           // tests
