#pragma once
// Tips a rigid body about its own forward axis (the seesaw board).
#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class AddToruku : public engine::Behaviour {
 public:
  engine::Handle<engine::Rigidbody> mrigidbody;
  // Stored default; callers pass their own torque.
  float amount = 50.0f;

  void Awake() override;
  void AddTorque(float torque);
};

}  // namespace game
