#pragma once
// Turns the main camera to a target and eases it toward target + offset every
// physics step, framing the target instead of the follow camera.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class CameraLookAtTargetFreeze : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> target;
  float speed = 0.5f;
  bool ZoomTarget = true;
  engine::Vector3 Zoom_offset;
  // Height and depth added to Zoom_offset (the town's framing sets these).
  float Zoom_offset_y = 0.0f;
  float Zoom_offset_z = 0.0f;

  // Where the camera heads: the target's position plus the offsets.
  engine::Vector3 Goal() const;

  void FixedUpdate() override;
};

}  // namespace game
