#pragma once
#include "engine/core/Component.h"

namespace packages::spring {

// A sphere at this object's position that spring-bone tips cannot enter.
class SpringCollider : public engine::Behaviour {
 public:
  float radius = 0.5f;
};

}  // namespace packages::spring
