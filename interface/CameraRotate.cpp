/*
 * Yaws the object about the world's up axis through its parent, then pitches it about its own
 * right axis, so it orbits and keeps its facing toward the parent. The yaw comes first because the
 * pitch reads the axis the yaw has just turned.
 */
#include "interface/CameraRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "packages/touch/TouchControls.h"

namespace game {

void CameraRotate::FixedUpdate() {
  engine::Transform* t = transform();
  const engine::Transform* parent = t->parent();
  // Nothing to turn around.
  if (!parent) return;
  targetPos = parent->position();
  using packages::touch::TouchControls;
  const float x = TouchControls::GetAxis("Mouse X");
  const float y = TouchControls::GetAxis("Mouse Y");
  if (x == 0.0f && y == 0.0f) return;
  const float dt = engine::Time::deltaTime();
  // A full axis over a 0.02 s step turns 0.02 * 50 = 1 degree.
  t->RotateAround(targetPos, engine::Vector3::up(), x * dt * kDegreesPerSecond);
  t->RotateAround(targetPos, t->right(), y * dt * -kDegreesPerSecond);
  if (!Zrotate) {
    const engine::Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, 0});
  }
}

}  // namespace game
