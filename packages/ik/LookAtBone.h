#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace packages::ik {

// A bone the look-at solver turns.
struct LookAtBone {
  engine::Handle<engine::Transform> transform;
  // The bone's local direction that should point at the target: the body's
  // forward when the chain was set.
  engine::Vector3 axis{0, 0, 1};
  // The local rotation restored before each solve (see IKSolverLookAt::FixTransforms).
  engine::Quaternion defaultLocalRotation;

  bool IsValid() const { return transform.get() != nullptr; }
  engine::Vector3 forward() const {
    engine::Transform* t = transform.get();
    return t ? t->rotation() * axis : engine::Vector3::forward();
  }
};

}  // namespace packages::ik
