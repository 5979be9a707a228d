#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in their relative pose of the moment it is made.
class FixedJoint : public Joint {
 public:
  FixedJoint() = default;
  FixedJoint(const FixedJoint&) = default;
};

}  // namespace engine
