#pragma once
// A volume that sets a walking speed when a town character walks into it.
#include "engine/Engine.h"

namespace game {

class AI_SpeedUpTrigger : public engine::Behaviour {
 public:
  float speed = 1;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
