#pragma once
// An anti-roll bar between the two wheel colliders of one axle: the wheel whose
// spring is more compressed is pushed down less, the other more.
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace game {

class AntiRoll : public engine::Behaviour {
 public:
  engine::Handle<engine::WheelCollider> WheelL, WheelR;
  float antiRoll = 5000.0f;
  engine::Handle<engine::Rigidbody> myRigidbody;

  // How far the wheel hangs out of its travel: 0 fully up, 1 in the air.
  static float Travel(const engine::WheelCollider& wheel);
  // The bar's force for two travels (pushes the left wheel by -force, the right by +force).
  float Force(float travelL, float travelR) const { return (travelL - travelR) * antiRoll; }

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
