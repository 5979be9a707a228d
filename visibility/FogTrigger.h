#pragma once
// A volume that switches the black fog of enclosed places on (FogON) or off as
// the player walks or drives in. Other cars pass through without effect.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class FogTrigger : public engine::Behaviour {
 public:
  bool FogON = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
