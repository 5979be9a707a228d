#include "characters/SeesawTorque.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace game {

void SeesawTorque::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  Spin -= Tilt * Return / 10.0f * dt;
  Spin -= Spin * std::min(1.0f, Damping * dt);
  Tilt += Spin * dt;
  if (Tilt > MaxTilt || Tilt < -MaxTilt) {
    Tilt = std::clamp(Tilt, -MaxTilt, MaxTilt);
    Spin = 0;
  }
  transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, Tilt));
}

}  // namespace game
