/*
 * Plays sounds on a fixed set of channels, each owning at most one clip made by a shared output
 * device. A play request checks the channel number, decides whether the clip in place may be
 * replaced, empties the channel, then has the device make a new clip and starts it. Stopping and
 * resuming act on the clip still held by the channel. initSound has to run first: without a device
 * no clip can be made.
 */
#include "sound/gvSound.h"

#include <cstring>

#include "engine/LogFile.h"
#include "platform/platform.h"
#include "sound/SoundClip.h"
#include "sound/SoundDevice.h"

gvSound::gvSound() = default;

gvSound::~gvSound() {
  // The clips go before the device that made them is closed and deleted.
  for (int i = 0; i < kChannels; ++i) emptyChannel(i);
  if (device != nullptr && platform::soundBufferFrames() > 0 && platform::soundUnderruns() > 0) {
    gSoundLog.print("\nSound output : the music ran short %u times", static_cast<unsigned>(platform::soundUnderruns()));
  }
  if (device != nullptr) {
    device->close();
    delete device;
    device = nullptr;
  }
}

void gvSound::initSound() {
  if (device == nullptr) device = new SoundDevice();
  device->open(2, 44100, 16);
  // What the device gave is the sound's latency; a real device only (the
  // headless one has no buffers).
  const int frames = platform::soundBufferFrames();
  if (frames > 0) {
    gSoundLog.print("\nSound output : %d-sample buffers (%d ms)", frames, frames * 1000 / 44100);
  }
}

void gvSound::emptyChannel(int channel) {
  SoundClip* clip = channels[channel].clip;
  if (clip == nullptr) return;
  clip->stop();
  clip->rewind();
  delete clip;
  channels[channel].clip = nullptr;
  channels[channel].loop = 0;
}

void gvSound::playSoundFile(int channel, const char* path, int loop) {
  if (channel < 0 || channel >= kChannels) return;
  const char* shown = path != nullptr ? path : "";

  // An effect never cuts off what still plays on its channel; music and
  // looping requests always replace it.
  SoundChannel& slot = channels[channel];
  // With loop 0, a click is dropped while its channel still plays; a path holding "kvn-music", or
  // a loop of 1, goes on to replace the clip.
  if (slot.clip != nullptr && slot.clip->isPlaying() && loop == 0 &&
      std::strstr(shown, "kvn-music") == nullptr) {
    return;
  }

  emptyChannel(channel);

  SoundClip* clip = nullptr;
  // This value stands when there is no device, so that case takes the same failure branch as a
  // file that can't be loaded.
  SoundResult result = kSoundNotInitialised;
  if (device != nullptr) result = device->makeClip(&clip, path, 0, 1);
  if (result != kSoundOk || clip == nullptr) {
    gSoundLog.print("\ngvSound::playSoundFile() - Failed to play : %s", shown);
    return;
  }
  slot.clip = clip;
  // A nonzero loop is stored as 1, and resumeChannel later passes the same value on.
  slot.loop = loop != 0 ? 1 : 0;
  clip->play(0, static_cast<uint32_t>(slot.loop));
}

void gvSound::stopChannel(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  if (channels[channel].clip != nullptr) channels[channel].clip->stop();
}

int gvSound::isChannelPlaying(int channel) {
  if (channel < 0 || channel >= kChannels) return 0;
  if (channels[channel].clip == nullptr) return 0;
  return channels[channel].clip->isPlaying() ? 1 : 0;
}

void gvSound::resumeChannel(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  SoundChannel& slot = channels[channel];
  if (slot.clip != nullptr) slot.clip->play(0, static_cast<uint32_t>(slot.loop));
}

const SoundChannel* gvSound::channelState(int channel) const {
  if (channel < 0 || channel >= kChannels) return nullptr;
  return &channels[channel];
}
