#pragma once
// Removes its object for the rest of the town visit once the player is far
// from it (checked once a counter cycle).
#include "engine/core/Component.h"

namespace game {

class DistanceCheckUnvisible : public engine::Behaviour {
 public:
  float dis = 500;  // squared distance

  void Update() override;
};

}  // namespace game
