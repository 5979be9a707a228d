#include "interface/CameraLookAtTargetFreeze.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace game {

void CameraLookAtTargetFreeze::FixedUpdate() {
  engine::Transform* t = target.get();
  engine::Camera* cam = engine::Camera::main();
  if (!t || !cam) return;
  engine::Transform* ct = cam->transform();
  ct->LookAt(t);
  // Lerp clamps the fraction: a large speed lands on the goal, never past it.
  ct->SetPosition(engine::Vector3::Lerp(ct->position(), Goal(), speed * engine::Time::deltaTime()));
}

engine::Vector3 CameraLookAtTargetFreeze::Goal() const {
  const engine::Transform* t = target.get();
  const engine::Vector3 at = t ? t->position() : engine::Vector3{};
  return at + Zoom_offset + engine::Vector3{0, Zoom_offset_y, Zoom_offset_z};
}

}  // namespace game
