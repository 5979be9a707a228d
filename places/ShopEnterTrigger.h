#pragma once
// A shop's entrance zone: tells the clerk the player passed it.
#include "engine/core/Component.h"

namespace game {

class ShopEnterTrigger : public engine::Behaviour {
 public:
  bool Enter = false;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
