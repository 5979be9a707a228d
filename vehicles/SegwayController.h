#pragma once
// The segway: where the rider stands and who rides.
#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SegwayController : public engine::Behaviour {
 public:
  engine::Handle<engine::Rigidbody> rb;
  float torque = 100.0f;
  float Speed = 0.0f;
  float MaxSpeed = 5.0f;
  engine::Handle<engine::Transform> RidePoint;
  engine::Handle<engine::GameObject> RidingCharacter;
};

}  // namespace game
