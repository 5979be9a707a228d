#include "app/window/AudioOut.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"

namespace app {

AudioOut::~AudioOut() { Close(); }

bool AudioOut::Open() {
  Close();
  // Without a sound card ALSA prints its whole search to stderr; SDL's own
  // message (logged below) says enough.
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  auto restore = [&] {
    if (saved >= 0 && null >= 0) dup2(saved, STDERR_FILENO);
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    saved = null = -1;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    restore();
    engine::Debug::LogWarning(std::string("Window: no audio: ") + SDL_GetError() + "; playing on without sound");
    return false;
  }
  audioInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOut::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  restore();
  if (device_ == 0) {
    engine::Debug::LogWarning(std::string("Window: no audio device: ") + SDL_GetError() +
                              "; playing on without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    return false;
  }
  channels_ = have.channels;
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioInit_ = false;
}

void AudioOut::Update() {
  std::vector<AudioVoice> next;
  for (engine::AudioSource* s : engine::AudioSystem::Get().sources()) {
    if (!s->isPlaying() && s->oneShotCount() == 0) continue;
    if (engine::AudioListener::pause() && !s->ignoreListenerPause) continue;
    AudioVoice v;
    v.clip = s->clip() ? s->clip()->name : std::string();
    v.gain = s->effectiveVolume();
    v.loop = s->loop;
    next.push_back(std::move(v));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  voices_ = std::move(next);
}

std::vector<AudioVoice> AudioOut::voices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_;
}

void AudioOut::Callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<AudioOut*>(self);
  out->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / std::max(1, out->channels_));
}

void AudioOut::Mix(float* out, int frames) {
  // Each voice would add its clip's samples times its gain; the clips carry
  // no samples, so the sum is silence.
  const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(std::max(1, channels_));
  std::fill(out, out + n, 0.0f);
  buffers_.fetch_add(1);
}

}  // namespace app
