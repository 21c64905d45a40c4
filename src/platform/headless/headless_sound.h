// The headless sound output, for tests: clips are converted as in the game
// and play along the manual clock (platform::wallClockMs), so a clip stops
// playing once its length has passed. Every request is recorded.
#pragma once

#include <cstdint>

namespace headless {

enum SoundRequestKind {
  kSoundOpened,     // value: 1 when the output opened
  kSoundClosed,
  kSoundCreated,    // clip: the new id (-1 when refused), value: bytes of PCM
  kSoundStreamed,   // a streamed clip made; clip and value as for kSoundCreated
  kSoundDestroyed,
  kSoundPlayed,     // value: the loop flag
  kSoundStopped,
  kSoundRewound,
};

struct SoundRequest {
  SoundRequestKind kind;
  int clip;   // -1 when the request names none
  int value;
};

// The recorded requests, oldest first (at most kSoundRequestCapacity; later
// ones are counted in soundRequestsLost()).
constexpr int kSoundRequestCapacity = 1024;
int soundRequestCount();
const SoundRequest* soundRequest(int index);  // null out of range
int soundRequestsLost();
void clearSoundRequests();
// How many recorded requests are of a kind (for one clip, or any with -1).
int countSoundRequests(SoundRequestKind kind, int clip = -1);

// 0 makes the next soundOpen fail as on a machine without an output device.
void setSoundDeviceAvailable(int available);
// Closes the output, destroys every clip, empties the record and makes the
// device available again.
void resetSound();

// A clip's length and position in output frames (44100 a second), and its
// loop flag; 0 for an unknown clip.
uint32_t soundClipFrames(int clip);
uint32_t soundClipPosition(int clip);
int soundClipLoops(int clip);
// 1 for a streamed clip (converted as it plays), 0 otherwise.
int soundClipStreamed(int clip);
// Mixes frames of the playing clips as the real output would hear them
// (interleaved stereo into out) and moves them on. Tests only: the manual
// clock moves the clips too.
void soundMix(int16_t* out, uint32_t frames);
// The number of clips alive.
int soundClipCount();

}  // namespace headless
