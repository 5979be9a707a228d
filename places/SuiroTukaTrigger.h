#pragma once
// One numbered marker of the waterway: anything passing it counts.
#include "engine/core/Component.h"

namespace game {

class SuiroTukaTrigger : public engine::Behaviour {
 public:
  int num = 0;  // 1..4 along the waterway
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
