#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// A limit in degrees. Bounciness and contact distance are kept for the data;
// Bullet's cone-twist limit is hard.
struct SoftJointLimit {
  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;
};

// A ball joint with a twist range about `axis` and an elliptic swing cone:
// swing1 about `swingAxis`, swing2 about axis x swingAxis (Bullet cone-twist).
class CharacterJoint : public Joint {
 public:
  CharacterJoint() { swingAxis = {0, 1, 0}; }
  CharacterJoint(const CharacterJoint&) = default;

  Vector3 swingAxis;
  SoftJointLimit lowTwistLimit{-20};
  SoftJointLimit highTwistLimit{70};
  SoftJointLimit swing1Limit{40};
  SoftJointLimit swing2Limit{40};
  // After each step, a body that drifted further than projectionDistance from
  // its anchor is put back on it.
  bool enableProjection = false;
  float projectionDistance = 0.1f;
  float projectionAngle = 180.0f;
};

}  // namespace engine
