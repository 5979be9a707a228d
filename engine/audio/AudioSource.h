#pragma once
// Plays clips on an object. Time runs in real (unscaled) seconds, so sound goes
// on while the game is paused with time scale 0; pitch speeds it up.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // Copies the settings and the clip; the clone is not playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Settings read as the source plays.
  bool loop = false;
  float volume = 1.0f;        // 0..1
  float pitch = 1.0f;         // -3..3; below 0 plays from the end backwards
  bool mute = false;
  float spatialBlend = 0.0f;  // 0 flat, 1 fully positioned
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  int priority = 128;         // 0 most important .. 256
  bool playOnAwake = true;    // plays its clip whenever it is enabled
  bool ignoreListenerPause = false;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what the source is playing (one-shots go on).
  void SetClip(std::shared_ptr<AudioClip> c);

  // Starts the clip: from the start when it is playing or stopped, from where
  // it was when paused, from `time` when that was set while stopped.
  void Play();
  // The same after `delay` real seconds; it counts as playing meanwhile.
  void PlayDelayed(float delay);
  // Plays a clip over whatever else plays on this source, without touching `clip`.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  // False once a non-looping clip has run its length (at its pitch), after
  // Stop or Pause, and while nothing plays.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  // What the front end should hear: volume × group gain × listener volume; 0 when muted.
  float effectiveVolume() const;
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // A throw-away source at `position` that plays `clip` once and destroys itself.
  static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                      float volume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

  // Moves the source on by `dt` real seconds; the audio system calls this.
  void Advance(float dt);

 private:
  friend class AudioSystem;
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    double elapsed = 0;
    uint64_t startFrame = 0;
  };
  void StartMain(bool record);
  void Record(const AudioClip& c, bool oneShot, float volumeScale);
  float ClampedPitch() const;

  std::shared_ptr<AudioClip> clip_;
  std::vector<OneShot> oneShots_;
  double time_ = 0;
  double delay_ = 0;
  bool mainPlaying_ = false;
  bool paused_ = false;
  uint64_t startFrame_ = 0;
  int systemIndex_ = -1;
};

}  // namespace engine
