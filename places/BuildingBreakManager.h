#pragma once
// The building raid of the rival gang.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class BuildingBreakManager : public engine::Behaviour {
 public:
  static inline engine::Handle<BuildingBreakManager> Instance;
  // Living fighters of the rival gang.
  int MomogumiCnt = 0;

  void Awake() override { engine::ClaimInstance(this, Instance); }
};

}  // namespace game
