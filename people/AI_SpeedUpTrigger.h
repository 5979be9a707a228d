#pragma once
// Carried by a character: a town character walking into its volume sets that
// character's walking speed.
#include "engine/core/GameObject.h"

namespace game {

class AI_SpeedUpTrigger : public engine::Behaviour {
 public:
  float speed = 1;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
