#pragma once
// The segway: while someone rides it, the on-screen stick pushes it along its
// own forward and turns it in place, and it is kept upright.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SegwayController : public engine::Behaviour {
 public:
  engine::Handle<engine::Rigidbody> rb;
  float torque = 100.0f;   // push per unit of stick
  float Speed = 0.0f;      // squared speed of the body, measured each step
  float MaxSpeed = 5.0f;   // no push while Speed (squared) is above this
  engine::Handle<engine::Transform> RidePoint;
  engine::Handle<engine::GameObject> RidingCharacter;

  // From standstill a light stick gets this push (in the stick's direction).
  static constexpr float kStartPush = 100.0f;
  static constexpr float kTurnPerStep = 5.0f;  // degrees per step at full stick

  // The forward push for stick v, given last step's squared speed.
  float Push(float v, float lastSqrSpeed) const;

  void Start() override;
  void FixedUpdate() override;

  // A parked segway (controller off, nobody riding) on `layer`: a deck on a
  // slippery base, a handle post, the rider's stand point and a mount volume.
  static SegwayController* Build(const std::string& name, int layer);

 private:
  bool warned_ = false;
};

}  // namespace game
