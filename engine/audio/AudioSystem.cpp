/*
 * Owns the list of enabled sources and the global listener state, and advances the sources by
 * unscaled time after each late update. Each source stores its own slot number, so Add and Remove
 * need no search. Removal during an update leaves a hole that is closed afterwards.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
  static AudioSystem* s = [] {
    auto* a = new AudioSystem();
    Engine::Get().AddSystem(a);
    return a;
  }();
  return *s;
}

void AudioSystem::Add(AudioSource* s) {
  if (!s || s->systemIndex_ >= 0) return;
  s->systemIndex_ = static_cast<int>(sources_.size());
  sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
  if (!s || s->systemIndex_ < 0) return;
  size_t i = static_cast<size_t>(s->systemIndex_);
  // Erasing here would shift the slots PostLateUpdate is walking through, so the slot is only
  // emptied.
  if (i < sources_.size() && sources_[i] == s) sources_[i] = nullptr;
  s->systemIndex_ = -1;
  dirty_ = true;
  if (running_ == 0) Compact();
}

void AudioSystem::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  size_t out = 0;
  for (AudioSource* s : sources_) {
    if (!s) continue;
    // Slots follow the move: [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
    s->systemIndex_ = static_cast<int>(out);
    sources_[out++] = s;
  }
  sources_.resize(out);
}

std::vector<AudioSource*> AudioSystem::sources() const {
  std::vector<AudioSource*> out;
  for (AudioSource* s : sources_)
    if (s) out.push_back(s);
  return out;
}

void AudioSystem::PostLateUpdate() {
  ++running_;
  const float dt = Time::unscaledDeltaTime();
  // The count is fixed first, so sources added during the loop wait for the next update.
  const size_t n = sources_.size();
  for (size_t i = 0; i < n; ++i)
    if (AudioSource* s = sources_[i]) s->Advance(dt);
  --running_;
  if (running_ == 0) Compact();
}

void AudioSystem::OnReset() {
  for (AudioSource* s : sources_)
    if (s) s->systemIndex_ = -1;
  sources_.clear();
  listeners_.clear();
  warned_.clear();
  listenerVolume_ = 1.0f;
  listenerPaused_ = false;
  dirty_ = false;
  AudioMixer::ResetAllParameters();
  AudioPlayLog::Clear();
}

void AudioSystem::WarnOnce(const std::string& key, const std::string& message) {
  // insert reports true only for a new key; OnReset empties the set, so warnings can appear again
  // after it.
  if (Get().warned_.insert(key).second) Debug::LogWarning(message);
}

}  // namespace engine
