/*
 * Places the camera from the target's position and heading. LateUpdate, ResetView and mode changes
 * go through Place, whose blend is the share of the way to the wanted spot covered at once, 1
 * being a jump. Until a first placement has succeeded, the camera jumps whatever the blend.
 */
#include "packages/vehicle/VehicleCameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace packages::vehicle {

using engine::Quaternion;
using engine::Vector3;

void VehicleCameraController::NextCameraMode() {
  SetMode(static_cast<Mode>((static_cast<int>(mode) + 1) % kModeCount));
}

void VehicleCameraController::SetMode(Mode m) {
  mode = m;
  ResetView();
}

void VehicleCameraController::ResetView() { Place(1.0f); }

void VehicleCameraController::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  // The exponential makes the follow independent of frame rate: at rate 5, one step of 0.02 s
  // covers about 0.095 of the gap, as do two of 0.01.
  Place(placed_ && mode == Mode::SmoothFollow ? engine::Mathf::Clamp01(1.0f - std::exp(-followRate * dt)) : 1.0f);
}

void VehicleCameraController::Place(float blend) {
  const engine::Transform* t = target.get();
  if (!t) return;
  engine::Transform* self = transform();
  // Behind the car along its heading on the ground, so pitching over a bump
  // does not swing the camera.
  Vector3 fwd = t->forward();
  fwd.y = 0;
  // A car pointing straight up or down has no heading on the ground, so world forward stands in.
  fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
  Vector3 want;
  Quaternion look;
  if (mode == Mode::Mounted) {
    want = t->TransformPoint(mountedOffset);
    look = t->rotation();
  } else {
    const float back = mode == Mode::Chase ? chaseDistance : distance;
    const float up = mode == Mode::Chase ? chaseHeight : height;
    want = t->position() - fwd * back + Vector3::up() * up;
  }
  Vector3 at = placed_ ? Vector3::Lerp(self->position(), want, blend) : want;
  if (mode != Mode::Mounted) {
    // Aims from the blended position, not the wanted one, so the view stays on the car while the
    // camera lags.
    Vector3 aim = t->position() + Vector3::up() * lookAhead - at;
    look = aim.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(aim) : self->rotation();
  }
  self->SetPositionAndRotation(at, look);
  placed_ = true;
}

}  // namespace packages::vehicle
