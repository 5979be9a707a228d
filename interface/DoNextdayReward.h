#pragma once
// Gift of the maker scene: with the device preference "PermitGiveReward" at 1
// a few items are unlocked when the scene starts.
#include "engine/core/Component.h"

namespace game {

class DoNextdayReward : public engine::Behaviour {
 public:
  void Start() override;
  static bool Permitted();
};

}  // namespace game
