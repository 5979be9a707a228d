/*
 * Keeps the enabled listeners in AudioSystem in the order they were enabled, the front one being
 * active. Volume and pause live there too, so they don't depend on a listener existing.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Get().listenerVolume_; }

void AudioListener::SetVolume(float v) {
  // std::clamp would let NaN through, so non-finite input becomes full volume instead.
  AudioSystem::Get().listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

bool AudioListener::pause() { return AudioSystem::Get().listenerPaused_; }
void AudioListener::SetPause(bool paused) { AudioSystem::Get().listenerPaused_ = paused; }

AudioListener* AudioListener::active() {
  auto& l = AudioSystem::Get().listeners_;
  return l.empty() ? nullptr : l.front();
}

void AudioListener::OnEnable() {
  auto& l = AudioSystem::Get().listeners_;
  if (std::find(l.begin(), l.end(), this) != l.end()) return;
  l.push_back(this);
  // Testing for exactly 2 keeps a third listener from repeating the warning.
  if (l.size() == 2)
    Debug::LogWarning("AudioListener: there are 2 audio listeners in the scene (\"" + l[0]->gameObject()->name +
                      "\", \"" + gameObject()->name + "\"); the first one hears");
}

// The list holds raw pointers, so an entry must not outlive its listener.
AudioListener::~AudioListener() { std::erase(AudioSystem::Get().listeners_, this); }

void AudioListener::OnDisable() { std::erase(AudioSystem::Get().listeners_, this); }

}  // namespace engine
