#pragma once
// The shrine's offering box: lets a player with 100 yen or more make an offering.
#include "engine/core/Component.h"

namespace game {

class SaisenTrigger : public engine::Behaviour {
 public:
  static constexpr int Price = 100;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
