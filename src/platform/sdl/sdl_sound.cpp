// Sound output on SDL2: one audio device opened with a callback that runs
// our mixer. The mixer's clip table is shared with the audio thread, so
// every change to it happens with the device locked. Streamed clips (the
// music) are read and converted ahead by a reader thread into each clip's
// ring; the callback only copies from the rings, so no file call ever
// happens inside it and a slow disk cannot stall the sound or the main
// thread's locked calls.
#include <SDL.h>

#include <cstdlib>

#include "platform/audio_mixer.h"
#include "platform/platform.h"

namespace {

// Frames per callback asked for: 11.6 ms at 44100 Hz. The callback costs
// tens of microseconds, so a short buffer is cheap and keeps the latency
// low.
constexpr int kBufferFrames = 512;
// How often the reader thread tops up the rings when nobody wakes it; a
// ring holds 0.74 s, so this leaves a wide margin.
constexpr Uint32 kReaderPeriodMs = 40;

struct SdlSound {
  SDL_AudioDeviceID device = 0;
  int subsystemStarted = 0;
  int obtainedFrames = 0;
  platform::audio::ClipTable clips;
  // Held by whoever converts ahead (the reader thread, or the main thread
  // starting a track) and by the calls that add or remove clips; taken
  // before the device lock, never inside it.
  SDL_mutex* fillLock = nullptr;
  SDL_sem* wake = nullptr;
  SDL_Thread* reader = nullptr;
  SDL_atomic_t quit;
};
SdlSound state;

void lockDevice(void*) { SDL_LockAudioDevice(state.device); }
void unlockDevice(void*) { SDL_UnlockAudioDevice(state.device); }

void fillStreams() {
  platform::audio::TableLock lock;
  lock.lock = lockDevice;
  lock.unlock = unlockDevice;
  state.clips.fillStreams(lock);
}

int SDLCALL readAhead(void*) {
  while (!SDL_AtomicGet(&state.quit)) {
    SDL_SemWaitTimeout(state.wake, kReaderPeriodMs);
    if (SDL_AtomicGet(&state.quit)) break;
    SDL_LockMutex(state.fillLock);
    fillStreams();
    SDL_UnlockMutex(state.fillLock);
  }
  return 0;
}

void stopReader() {
  if (state.reader != nullptr) {
    SDL_AtomicSet(&state.quit, 1);
    SDL_SemPost(state.wake);
    SDL_WaitThread(state.reader, nullptr);
    state.reader = nullptr;
  }
  if (state.wake != nullptr) SDL_DestroySemaphore(state.wake);
  if (state.fillLock != nullptr) SDL_DestroyMutex(state.fillLock);
  state.wake = nullptr;
  state.fillLock = nullptr;
}

class FillLock {
 public:
  FillLock() {
    if (state.fillLock != nullptr) SDL_LockMutex(state.fillLock);
  }
  ~FillLock() {
    if (state.fillLock != nullptr) SDL_UnlockMutex(state.fillLock);
  }
  FillLock(const FillLock&) = delete;
  FillLock& operator=(const FillLock&) = delete;
};

void SDLCALL mixCallback(void* /*userdata*/, Uint8* stream, int length) {
  const uint32_t frameBytes = platform::audio::kOutputChannels * sizeof(int16_t);
  uint32_t frames = static_cast<uint32_t>(length) / frameBytes;
  // Where no reader thread could start (a web page without threads, whose
  // files lie in memory anyway) the callback reads ahead itself.
  if (state.reader == nullptr) state.clips.fillStreams(platform::audio::TableLock());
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
  want.samples = kBufferFrames;
  want.callback = mixCallback;
  SDL_AudioSpec have;
  SDL_zero(have);
  // Only the buffer size may change: SDL converts to the device's own
  // format if need be, so the mixer always works in 44100 Hz 16-bit
  // stereo, while a device that cannot run buffers this short gives the
  // size it can.
  state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (state.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.subsystemStarted = 0;
    return 0;
  }
  state.obtainedFrames = have.samples;
  SDL_AtomicSet(&state.quit, 0);
  state.fillLock = SDL_CreateMutex();
  state.wake = SDL_CreateSemaphore(0);
  if (state.fillLock != nullptr && state.wake != nullptr) {
    state.reader = SDL_CreateThread(readAhead, "korvane-music", nullptr);
  }
  if (state.reader == nullptr) stopReader();  // the callback reads ahead itself
  SDL_PauseAudioDevice(state.device, 0);
  return 1;
}

void soundClose() {
  stopReader();
  if (state.device != 0) {
    SDL_CloseAudioDevice(state.device);  // the callback does not run after this
    state.device = 0;
  }
  state.obtainedFrames = 0;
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
  FillLock fill;
  int id = -1;
  {
    DeviceLock lock;
    id = state.clips.addStream(source, bytes, samplesPerSecond, bitsPerSample, channels);
  }
  // The first stretch is read here, so the track starts without a gap.
  if (id >= 0 && state.reader != nullptr) fillStreams();
  return id;
}

void soundDestroyClip(int clip) {
  int16_t* samples = nullptr;
  {
    FillLock fill;
    DeviceLock lock;
    samples = state.clips.remove(clip);
  }
  std::free(samples);
}

int soundPlay(int clip, int loop) {
  int ok = 0;
  int streamed = 0;
  {
    DeviceLock lock;
    ok = state.clips.play(clip, loop);
    const platform::audio::MixClip* c = state.clips.find(clip);
    streamed = c != nullptr && c->converter != nullptr && c->ringCount == 0;
  }
  // A track played from a new place (rewound, looped over) has no
  // read-ahead yet: read it now rather than let the callback play silence.
  if (streamed && state.reader != nullptr) {
    FillLock fill;
    fillStreams();
  }
  return ok;
}

void soundStop(int clip) {
  DeviceLock lock;
  state.clips.stop(clip);
}

void soundRewind(int clip) {
  {
    DeviceLock lock;
    state.clips.rewind(clip);
  }
  if (state.wake != nullptr) SDL_SemPost(state.wake);
}

int soundIsPlaying(int clip) {
  DeviceLock lock;
  return state.clips.isPlaying(clip);
}

int soundBufferFrames() { return state.obtainedFrames; }

uint32_t soundUnderruns() {
  DeviceLock lock;
  return state.clips.underruns();
}

}  // namespace platform
