#pragma once
// Armour lying in the town: the player walking in gets a full shield and a
// higher maximum; the pickup is then gone.
#include "engine/core/Component.h"

namespace game {

class ShieldUpTrigger : public engine::Behaviour {
 public:
  static constexpr const char* kMessageKey = "アーマーを手に入れた！";
  int amount = 100;
  int SetMax = 101;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
