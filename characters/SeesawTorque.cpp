/*
 * Integrates the board's spin and tilt by hand each fixed step; where AddToruku has a rigid body,
 * pushes go there and this step returns without touching the rotation.
 */
#include "characters/SeesawTorque.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "vehicles/AddToruku.h"

namespace game {

bool SeesawTorque::Physical() const {
  const auto* t = GetComponent<AddToruku>();
  return t && t->mrigidbody;
}

void SeesawTorque::AddTorque(float torque) {
  if (Physical()) {
    GetComponent<AddToruku>()->AddTorque(torque);
  } else {
    Spin += torque;
  }
}

void SeesawTorque::FixedUpdate() {
  if (Physical()) return;
  const float dt = engine::Time::fixedDeltaTime();
  // At a tilt of 20 with Return 8 the pull is 16.
  Spin -= Tilt * Return / 10.0f * dt;
  // Capped at 1, so a long step cannot reverse the spin.
  Spin -= Spin * std::min(1.0f, Damping * dt);
  Tilt += Spin * dt;
  if (Tilt > MaxTilt || Tilt < -MaxTilt) {
    Tilt = std::clamp(Tilt, -MaxTilt, MaxTilt);
    Spin = 0;
  }
  transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, Tilt));
}

}  // namespace game
