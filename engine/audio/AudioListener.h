#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene (one is expected). Its volume and pause are global.
class AudioListener : public Behaviour {
 public:
  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
  // While paused, sources stand still unless they ignore the listener's pause.
  static bool pause();
  static void SetPause(bool paused);

  // The first enabled listener, or null.
  static AudioListener* active();

  AudioListener() = default;
  AudioListener(const AudioListener& other) : Behaviour(other) {}
  ~AudioListener() override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
