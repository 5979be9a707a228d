#pragma once
// Water that wrecks a car on contact.
#include "engine/core/GameObject.h"

namespace game {

class CarWaterCollider : public engine::Behaviour {
 public:
  // Damage that wrecks any car.
  static constexpr float kWreckDamage = 100000.0f;

  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
