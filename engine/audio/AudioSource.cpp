/*
 * Tracks what a source is playing as plain state that Advance moves on once per audio system
 * update. The main clip has a position, an optional delay and a playing flag; one-shots are a
 * separate list with their own elapsed times, and one pause flag covers both. Play, PlayDelayed
 * and PlayOneShot write to AudioPlayLog as a clip really starts. OnEnable registers the source
 * with the audio system, and without that its time stands still.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioPlayLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-6;
}

// Playback state and systemIndex_ are left at their defaults, so the clone doesn't count as
// registered and gets its own place in the system when it is enabled.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      loop(o.loop),
      volume(o.volume),
      pitch(o.pitch),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      priority(o.priority),
      playOnAwake(o.playOnAwake),
      ignoreListenerPause(o.ignoreListenerPause),
      outputAudioMixerGroup(o.outputAudioMixerGroup),
      clip_(o.clip_) {}

AudioSource::~AudioSource() {
  // The system holds raw pointers; an index of -1 means this source has already been taken out.
  if (systemIndex_ >= 0) AudioSystem::Get().Remove(this);
}

float AudioSource::ClampedPitch() const { return std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f; }

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
  if (c == clip_) return;
  clip_ = std::move(c);
  mainPlaying_ = false;
  delay_ = 0;
  time_ = 0;
  // One-shots share the pause flag, so a paused source that still has some must stay paused.
  if (oneShots_.empty()) paused_ = false;
}

void AudioSource::Record(const AudioClip& c, bool oneShot, float volumeScale) {
  AudioPlayRecord r;
  r.clip = c.name;
  r.folder = c.folder;
  r.source = gameObject() ? gameObject()->name : std::string();
  r.group = outputAudioMixerGroup ? outputAudioMixerGroup->name : std::string();
  r.time = Engine::Get().unscaledTime;
  r.frame = Time::frameCount();
  r.oneShot = oneShot;
  // The volume is a snapshot from the start; later fades don't change the record.
  r.volume = effectiveVolume() * std::max(0.0f, volumeScale);
  AudioPlayLog::Add(std::move(r));
}

void AudioSource::StartMain(bool record) {
  mainPlaying_ = true;
  startFrame_ = Time::frameCount();
  // Backwards play from 0 has to begin at the end, or Advance would finish it at its first step.
  // At pitch -1 a 10 second clip starts at 10.
  if (ClampedPitch() < 0 && time_ <= 0) time_ = clip_->length;
  if (record) Record(*clip_, false, 1.0f);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    AudioSystem::WarnOnce("disabled:" + (gameObject() ? gameObject()->name : std::string()),
                          "AudioSource on \"" + (gameObject() ? gameObject()->name : std::string()) +
                              "\" is disabled; Play ignored");
    return;
  }
  if (!clip_) return;
  // A source paused during its delay doesn't resume here: it falls through, drops the delay and
  // starts at once.
  if (paused_ && mainPlaying_ && delay_ <= 0) {
    paused_ = false;  // resume where it stood
    return;
  }
  paused_ = false;
  // Only a playing clip is rewound, so a position given to SetTime while stopped is kept.
  if (mainPlaying_) time_ = 0;
  delay_ = 0;
  StartMain(true);
}

void AudioSource::PlayDelayed(float delay) {
  if (!isActiveAndEnabled()) {
    AudioSystem::WarnOnce("disabled:" + gameObject()->name,
                          "AudioSource on \"" + gameObject()->name + "\" is disabled; Play ignored");
    return;
  }
  if (!clip_) return;
  paused_ = false;
  if (mainPlaying_) time_ = 0;
  delay_ = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0;
  if (delay_ <= 0) {
    StartMain(true);
  } else {
    // Only the flag is set; Advance calls StartMain when the delay runs out, and the play is
    // logged then.
    mainPlaying_ = true;
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) {
    AudioSystem::WarnOnce("oneshot-null", "AudioSource.PlayOneShot was called with no clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    AudioSystem::WarnOnce("disabled:" + gameObject()->name,
                          "AudioSource on \"" + gameObject()->name + "\" is disabled; Play ignored");
    return;
  }
  oneShots_.push_back({c, volumeScale, 0.0, Time::frameCount()});
  Record(*c, true, volumeScale);
}

void AudioSource::Stop() {
  mainPlaying_ = false;
  paused_ = false;
  delay_ = 0;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing, so the flag can't hold back a later start.
  if (mainPlaying_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (mainPlaying_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  if (!clip_ || !std::isfinite(seconds)) {
    time_ = 0;
    return;
  }
  time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length));
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (outputAudioMixerGroup) v *= outputAudioMixerGroup->gain();
  return v * AudioListener::volume();
}

void AudioSource::Advance(float dt) {
  // The negated test rejects NaN as well as zero and negative steps.
  if (paused_ || !(dt > 0)) return;
  if (AudioListener::pause() && !ignoreListenerPause) return;
  const uint64_t frame = Time::frameCount();
  const double p = ClampedPitch();
  if (mainPlaying_ && !clip_) mainPlaying_ = false;
  if (mainPlaying_) {
    if (delay_ > 0) {
      // The delay ignores pitch, and any overshoot is dropped: a 0.1 second delay ended by a 0.25
      // second step still starts the clip at its set position.
      delay_ -= dt;
      if (delay_ <= 0) {
        delay_ = 0;
        StartMain(true);
      }
    } else if (startFrame_ != frame) {  // a clip started this frame starts counting next frame
      const double len = clip_->length;
      time_ += dt * p;
      if (loop && len > 0) {
        // fmod keeps the sign, so backwards loops need the correction below. For a 4 second clip,
        // 4.5 wraps to 0.5, and -0.5 becomes 3.5.
        time_ = std::fmod(time_, len);
        if (time_ < 0) time_ += len;
      } else if (p >= 0 ? time_ >= len - kEpsilon : time_ <= kEpsilon) {
        mainPlaying_ = false;
        time_ = 0;
      }
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    OneShot& o = oneShots_[i];
    // One-shots run forwards whatever the sign of the pitch; at pitch 0 they stay until Stop or a
    // pitch change.
    if (o.startFrame != frame) o.elapsed += dt * std::fabs(p);
    if (o.elapsed >= o.clip->length - kEpsilon && o.startFrame != frame) {
      // The next entry slides into slot i, so i advances only when nothing is erased.
      oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void AudioSource::OnEnable() {
  AudioSystem::Get().Add(this);
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  AudioSystem::Get().Remove(this);
}

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, const Vector3& position,
                                          float volume) {
  if (!c) {
    AudioSystem::WarnOnce("clipatpoint-null", "AudioSource.PlayClipAtPoint was called with no clip");
    return nullptr;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(c);
  s->spatialBlend = 1.0f;
  s->volume = volume;
  // The clip is set after AddComponent, so an OnEnable run there would find none and start
  // nothing; this call makes the single start.
  s->Play();
  // Scaled delay, so at a tiny time scale the object lingers as long as the sound would.
  Destroy(go, c->length * std::max(Time::timeScale(), 0.01f));
  return s;
}

}  // namespace engine
