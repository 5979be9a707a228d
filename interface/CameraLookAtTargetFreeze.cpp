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
  const engine::Vector3 goal = t->position() + Zoom_offset;
  ct->SetPosition(engine::Vector3::Lerp(ct->position(), goal, speed * engine::Time::deltaTime()));
}

}  // namespace game
