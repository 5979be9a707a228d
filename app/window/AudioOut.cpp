/*
 * Plays the engine's sounds through an SDL device. Once a frame Update turns playing sources and
 * new play-log entries into voices; SDL's audio thread calls Callback, and Mix adds the voices up
 * and moves their positions on. The voice lists are shared between the two threads and guarded by
 * mutex_, while the peak and buffer count are atomics that can be read without the lock.
 */
#include "app/window/AudioOut.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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
  // This redirects the whole process, so anything written to stderr until restore runs is lost.
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  // Needed on every way out, or stderr would stay silent. Setting both descriptors to -1 makes a
  // second call do nothing.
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
  // Only the frequency may differ from the request; SDL converts the rest. Mix can therefore rely
  // on float samples, but must use the rate in have.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  restore();
  if (device_ == 0) {
    engine::Debug::LogWarning(std::string("Window: no audio device: ") + SDL_GetError() +
                              "; playing on without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    return false;
  }
  // The device opens paused, so these are set before the callback first reads them; playback
  // starts only with the unpause below.
  channels_ = have.channels;
  rate_ = have.freq;
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// The device goes before the subsystem. Closing it waits for a running callback, so afterwards Mix
// no longer touches this object. Repeated calls do nothing.
void AudioOut::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioInit_ = false;
}

void AudioOut::Update() {
  std::vector<AudioVoice> list;
  // Held to the end of Update, so the callback sees either the old voices or the new ones, never a
  // half-built set.
  std::lock_guard<std::mutex> lock(mutex_);
  // The clip each playing source plays, at the source's own time.
  std::map<const void*, Voice> next;
  const bool paused = engine::AudioListener::pause();
  for (engine::AudioSource* s : engine::AudioSystem::Get().sources()) {
    // A source with only one-shots is listed for voices(), but gets no clip voice below; its
    // one-shots come from the play log.
    if (!s->isPlaying() && s->oneShotCount() == 0) continue;
    if (paused && !s->ignoreListenerPause) continue;
    AudioVoice v;
    v.clip = s->clip() ? s->clip()->name : std::string();
    v.gain = s->effectiveVolume();
    v.loop = s->loop;
    list.push_back(v);
    if (!s->isPlaying() || !s->clip()) continue;
    Voice voice;
    auto old = sourceVoices_.find(s);
    // The old voice is kept while the source plays the same clip, so the position the callback has
    // reached carries on without a click each frame.
    if (old != sourceVoices_.end() && old->second.clip == s->clip()->name) voice = old->second;
    if (!voice.data) {
      voice.clip = s->clip()->name;
      voice.data = s->clip()->data();
      voice.length = s->clip()->length;
      voice.pos = s->time();
    }
    voice.gain = v.gain;
    voice.loop = s->loop;
    // A negative pitch plays forwards at the same speed, and 0 is raised to 0.05.
    voice.pitch = std::clamp(std::abs(static_cast<double>(s->pitch)), 0.05, 3.0);
    // Follows the source when it jumps (a restart, a new time).
    double d = std::abs(voice.pos - s->time());
    // Measured the short way round a loop: in a 10 second clip, 9.95 and 0.05 are 0.1 apart, not
    // 9.9, so a normal wrap is not taken for a jump.
    if (voice.loop && voice.length > 0) d = std::min(d, voice.length - d);
    if (d > 0.2) voice.pos = s->time();
    voice.done = false;
    next[s] = std::move(voice);
  }
  // Sources that have stopped are not in next, and their voices end here.
  sourceVoices_ = std::move(next);
  // One-shots started since the last frame, from the play log.
  const uint64_t total = engine::AudioPlayLog::totalCount();
  // Sounds logged before the first Update count as already heard, so they are not all played at
  // once.
  if (!logStarted_) {
    logStarted_ = true;
    logSeen_ = total;
  }
  const auto& entries = engine::AudioPlayLog::entries();
  // The new entries are the last ones in the log: with a total of 120, 117 seen and 50 entries
  // kept, reading starts at index 47. The cap covers entries the log no longer holds.
  const uint64_t fresh = std::min<uint64_t>(total - logSeen_, entries.size());
  for (size_t i = entries.size() - static_cast<size_t>(fresh); i < entries.size(); ++i) {
    const engine::AudioPlayRecord& r = entries[i];
    if (!r.oneShot) continue;
    auto clip = engine::AudioClip::Find(r.clip);
    if (!clip) continue;
    Voice v;
    v.clip = r.clip;
    v.data = clip->data();
    v.length = clip->length;
    v.gain = r.volume;
    v.oneShot = true;
    oneShots_.push_back(std::move(v));
  }
  logSeen_ = total;
  std::erase_if(oneShots_, [](const Voice& v) { return v.done || !v.data; });
  voices_ = std::move(list);
}

std::vector<AudioVoice> AudioOut::voices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_;
}

void AudioOut::Callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<AudioOut*>(self);
  // Bytes to frames: 8192 bytes are 2048 floats, or 1024 stereo frames.
  out->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / std::max(1, out->channels_));
}

void AudioOut::Mix(float* out, int frames) {
  const int ch = std::max(1, channels_);
  const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(ch);
  // Voices are added onto the buffer, so it must start as silence.
  std::fill(out, out + n, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  const double dt = 1.0 / std::max(1, rate_);
  auto play = [&](Voice& v) {
    if (!v.data || v.data->samples.empty() || v.done || v.gain <= 0.0f) {
      // Silent voices still keep time.
      v.pos += v.pitch * dt * frames;
      if (v.loop && v.length > 0) v.pos = std::fmod(v.pos, v.length);
      if (!v.loop && v.pos >= v.length) v.done = true;
      return;
    }
    const auto& smp = v.data->samples;
    const double rate = v.data->sampleRate;
    const double span = static_cast<double>(smp.size());
    for (int f = 0; f < frames; ++f) {
      if (v.pos >= v.length) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        v.pos = std::fmod(v.pos, v.length);
      }
      // A file shorter than the clip repeats over it.
      double at = std::fmod(v.pos * rate, span);
      size_t i0 = static_cast<size_t>(at);
      size_t i1 = i0 + 1 < smp.size() ? i0 + 1 : 0;
      double frac = at - static_cast<double>(i0);
      // Dividing by 32768 brings 16-bit values into -1..1. The same value goes to every output
      // channel.
      float x = static_cast<float>((smp[i0] * (1.0 - frac) + smp[i1] * frac) / 32768.0) * v.gain;
      for (int c = 0; c < ch; ++c) out[static_cast<size_t>(f) * static_cast<size_t>(ch) + static_cast<size_t>(c)] += x;
      v.pos += v.pitch * dt;
    }
  };
  for (auto& [src, v] : sourceVoices_) play(v);
  for (Voice& v : oneShots_) play(v);
  float peak = 0;
  for (size_t i = 0; i < n; ++i) {
    // Limited only after all voices are summed, so loud sounds together cannot leave the range and
    // the peak is at most 1.
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
    peak = std::max(peak, std::abs(out[i]));
  }
  peak_.store(peak);
  buffers_.fetch_add(1);
}

}  // namespace app
