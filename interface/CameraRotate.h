#pragma once
// Orbits its object around its parent by the touch look axes ("Mouse X",
// "Mouse Y") every physics step; with Zrotate off the roll is cleared.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class CameraRotate : public engine::Behaviour {
 public:
  // Degrees a second for a full axis.
  static constexpr float kDegreesPerSecond = 50.0f;

  engine::Handle<engine::GameObject> targetObj;
  // The parent's position, refreshed every step.
  engine::Vector3 targetPos;
  bool Zrotate = true;

  void FixedUpdate() override;
};

}  // namespace game
