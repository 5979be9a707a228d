#pragma once
// One named view of the follow camera ("Default", "Default_Child", "FreeFall",
// ...): where it sits relative to the followed anchor and how it moves there.
#include <string>

#include "engine/math/Vector.h"

namespace packages::controller {

struct CameraState {
  std::string name = "Default";
  // The point followed: the anchor's position plus this (world axes).
  engine::Vector3 m_AnchorOffset{0.0f, 1.6f, 0.0f};
  // The camera relative to that point, in the view's yaw and pitch (x right,
  // y up, z forward: negative z is behind).
  engine::Vector3 m_LookOffset{0.0f, 0.3f, -3.0f};
  float m_FieldOfView = 60.0f;
  float m_MinPitchLimit = -70.0f;
  float m_MaxPitchLimit = 80.0f;
  // Pitch the view takes when it is placed behind the character.
  float m_InitialPitch = 10.0f;
  // Seconds the followed point lags behind the anchor (0: none).
  float m_MoveSmoothing = 0.1f;
  // Radius of the sphere kept clear between the followed point and the camera.
  float m_CollisionRadius = 0.2f;
};

}  // namespace packages::controller
