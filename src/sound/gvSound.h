// Six sound channels (0 music, 1 and 2 effects, 5 pause music) and the
// music playlist. Callers test musicOn and sfxOn themselves; this player
// plays whatever it is asked to.
#pragma once

#include <cstdint>

#include "engine/AssetNames.h"

class SoundClip;
class SoundDevice;

// One channel holds at most one loaded sound.
struct SoundChannel {
  SoundClip* clip = nullptr;  // null when the channel is empty
  int loop = 0;               // 1 when the clip was started looping
};

class gvSound {
 public:
  static constexpr int kChannels = 6;
  static constexpr int kMusicChannel = 0;
  static constexpr int kEffectChannel = 1;
  static constexpr int kClickChannel = 2;
  static constexpr int kPauseChannel = 5;

  gvSound();
  ~gvSound();  // stops, rewinds and destroys every channel's clip, closes the device
  gvSound(const gvSound&) = delete;
  gvSound& operator=(const gvSound&) = delete;

  // Opens the sound output (2 channels, 44100 Hz, 16 bits). Without an
  // output nothing is logged here; every later play fails and is logged.
  void initSound();

  // Plays a wave file on a channel (0 to 5; others are ignored). A request
  // that does not loop and is not music ("kvn-music" in the path) is dropped
  // while the channel's clip still plays; otherwise the channel's clip is
  // replaced. A file that cannot be played is logged and leaves the channel
  // empty.
  void playSoundFile(int channel, const char* path, int loop);

  // Stops the channel's clip; it stays in the channel where it stopped.
  void stopChannel(int channel);
  // 1 while the channel's clip plays, else 0 (also for an empty channel).
  int isChannelPlaying(int channel);
  // Starts the channel's clip again from where it stopped, with the loop
  // flag it was first started with.
  void resumeChannel(int channel);

  // Tests and the level screen: what a channel holds (null when empty or
  // out of range).
  const SoundChannel* channelState(int channel) const;

 private:
  void emptyChannel(int channel);

  SoundChannel channels[kChannels];
  SoundDevice* device = nullptr;
};

// The music playlist: up to 32 wave files, each kept as a path to play and
// a name to show on the level screen. The order is the file's order.
struct Playlist {
  static constexpr int kCapacity = 32;
  static constexpr int kPathLength = 1024;  // 1023 characters and the NUL
  char paths[kCapacity][kPathLength] = {};
  char names[kCapacity][kPathLength] = {};
  int32_t count = 0;
  int32_t trackIndex = 0;
  int32_t autoAdvanceStopped = 0;  // 1 when no entry could be started
};
extern Playlist gPlaylist;

// Reads the playlist (a count, then that many paths separated by white
// space). A missing file logs "\nError : failed to load playlist!" and
// leaves the playlist empty.
void loadPlaylist(const char* path = kMusicPlaylist);
// Plays the entry at trackIndex on channel 0, not looping; an empty
// playlist plays nothing.
void playCurrentTrack(gvSound* sound);
// trackIndex + 1, back to 0 when it reaches the count; then plays that
// entry on channel 0, not looping. An empty playlist plays nothing.
void nextTrack(gvSound* sound);
// The level screen's move to the next entry when the music has fallen
// silent. When no entry of the playlist starts (no sound device, broken
// files) it stops trying, with one log line, instead of failing again on
// every frame; playCurrentTrack and nextTrack (the player's F4 and F5, a new
// game) let it try again.
void autoNextTrack(gvSound* sound);
// The shown name of the entry at trackIndex, "" when the playlist is empty.
const char* currentTrackName();
// The name a track path is shown by: its file name without the folders and
// the extension, dashes and underscores read as blanks
// ("kvn-music/harbour-rain.wav" shows as "harbour rain"). A path that
// leaves nothing shows as it stands. out holds capacity bytes.
void trackNameOf(const char* path, char* out, int capacity);
// Tests: an empty playlist at index 0.
void resetPlaylist();
