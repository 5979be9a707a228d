#pragma once
// The engine's hum, pitched through each gear's speed band, and impact sounds.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace packages::vehicle {

class VehicleAudio : public engine::Behaviour {
 public:
  engine::Handle<engine::AudioSource> engineSource;  // looping engine clip; may be empty
  float minPitch = 0.6f;    // at the bottom of a gear's band
  float maxPitch = 1.8f;    // at its top
  float idleVolume = 0.4f;  // with no throttle
  std::shared_ptr<engine::AudioClip> impactClip;
  float impactFullSpeed = 20;  // m/s at which an impact plays at full volume

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // Plays the impact clip, louder the harder the hit.
  void PlayImpact(float speed);
};

}  // namespace packages::vehicle
