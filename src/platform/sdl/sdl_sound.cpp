// Sound output on SDL2: one audio device opened with a callback that runs
// our mixer. The mixer's clip table is shared with the audio thread, so
// every change to it happens with the device locked; streamed clips read
// their sources inside the callback, a few kilobytes at a time.
#include <SDL.h>

#include <cstdlib>

#include "platform/audio_mixer.h"
#include "platform/platform.h"

namespace {

struct SdlSound {
  SDL_AudioDeviceID device = 0;
  int subsystemStarted = 0;
  platform::audio::ClipTable clips;
};
SdlSound state;

void SDLCALL mixCallback(void* /*userdata*/, Uint8* stream, int length) {
  const uint32_t frameBytes = platform::audio::kOutputChannels * sizeof(int16_t);
  uint32_t frames = static_cast<uint32_t>(length) / frameBytes;
  state.clips.mix(reinterpret_cast<int16_t*>(stream), frames);
  // Whatever is left of an odd-sized request is silence.
  for (int i = static_cast<int>(frames * frameBytes); i < length; ++i) stream[i] = 0;
}

class DeviceLock {
 public:
  DeviceLock() {
    if (state.device != 0) SDL_LockAudioDevice(state.device);
  }
  ~DeviceLock() {
    if (state.device != 0) SDL_UnlockAudioDevice(state.device);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
};

}  // namespace

namespace platform {

int soundOpen(int samplesPerSecond, int bitsPerSample, int channels) {
  if (state.device != 0) return 1;
  if (samplesPerSecond != audio::kOutputRate || bitsPerSample != audio::kOutputBits ||
      channels != audio::kOutputChannels) {
    return 0;
  }
  if (!state.subsystemStarted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    state.subsystemStarted = 1;
  }
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = audio::kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = audio::kOutputChannels;
  want.samples = 1024;
  want.callback = mixCallback;
  SDL_AudioSpec have;
  // No changes allowed: SDL converts to the device's own format if need be,
  // so the mixer always works in 44100 Hz 16-bit stereo.
  state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (state.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.subsystemStarted = 0;
    return 0;
  }
  SDL_PauseAudioDevice(state.device, 0);
  return 1;
}

void soundClose() {
  if (state.device != 0) {
    SDL_CloseAudioDevice(state.device);  // the callback does not run after this
    state.device = 0;
  }
  state.clips.clear();
  if (state.subsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.subsystemStarted = 0;
  }
}

int soundCreateClip(const uint8_t* pcm, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                    int channels) {
  if (state.device == 0) return -1;
  int16_t* samples = nullptr;
  uint32_t frames =
      audio::convertToOutput(pcm, bytes, samplesPerSecond, bitsPerSample, channels, &samples);
  if (frames == 0) return -1;
  DeviceLock lock;
  return state.clips.add(samples, frames);
}

int soundCreateStream(const SoundSource& source, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                      int channels) {
  if (state.device == 0) return -1;
  DeviceLock lock;
  return state.clips.addStream(source, bytes, samplesPerSecond, bitsPerSample, channels);
}

void soundDestroyClip(int clip) {
  int16_t* samples = nullptr;
  {
    DeviceLock lock;
    samples = state.clips.remove(clip);
  }
  std::free(samples);
}

int soundPlay(int clip, int loop) {
  DeviceLock lock;
  return state.clips.play(clip, loop);
}

void soundStop(int clip) {
  DeviceLock lock;
  state.clips.stop(clip);
}

void soundRewind(int clip) {
  DeviceLock lock;
  state.clips.rewind(clip);
}

int soundIsPlaying(int clip) {
  DeviceLock lock;
  return state.clips.isPlaying(clip);
}

}  // namespace platform
