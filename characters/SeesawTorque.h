#pragma once
// The seesaw board: a push from a seated body turns it about its forward axis,
// within its tilt limits, and it settles back toward level. A board that is a
// rigid body on a hinge (with AddToruku) takes the push as a torque instead.
#include "engine/core/GameObject.h"

namespace game {

class SeesawTorque : public engine::Behaviour {
 public:
  float MaxTilt = 20.0f;      // degrees either way
  float Damping = 2.0f;       // share of the spin lost per second
  float Return = 8.0f;        // degrees per second squared toward level, per degree of tilt / 10
  float Tilt = 0.0f;          // degrees about the board's forward axis
  float Spin = 0.0f;          // degrees per second

  void AddTorque(float torque);
  void FixedUpdate() override;
  // Whether the physics moves the board (AddToruku with a rigid body).
  bool Physical() const;
};

}  // namespace game
