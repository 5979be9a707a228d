#pragma once
// Water that wrecks a car when it enters.
#include "engine/core/GameObject.h"

namespace game {

class CarWaterTrigger : public engine::Behaviour {
 public:
  // Damage that wrecks any car.
  static constexpr float kWreckDamage = 100000.0f;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
