#pragma once
// The school pool's helpers for the town's people: a volume where swimmers stop
// swimming, and one that sets anyone sunk under the lift height back up to it.
#include "engine/core/Component.h"

namespace game {

class SwimUnActive : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

class PoolTransformUp : public engine::Behaviour {
 public:
  float py = 1.919f;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
