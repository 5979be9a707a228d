#pragma once
// The repair shop: a damaged car driven in is healed and its body mended for
// the price, paid from the player's money; without the money nothing changes.
#include "engine/core/GameObject.h"

namespace game {

class CarRepairTrigger : public engine::Behaviour {
 public:
  // Seconds after an accepted entry during which entries are ignored.
  static constexpr float kEntryInterval = 5.0f;

  int Price_CarRepair = 3000;
  // Time of the last accepted entry.
  float LastTime = -kEntryInterval - 1.0f;

  void OnTriggerEnter(engine::Collider* other) override;
  // The repair of one car: false when nothing was done (full health, no money).
  bool Repair(engine::GameObject* car);
};

}  // namespace game
