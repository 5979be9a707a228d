#pragma once
// The beach party; its begin check does nothing.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class BeachBBQManager : public engine::Behaviour {
 public:
  static inline engine::Handle<BeachBBQManager> Instance;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void CharacterBeginCheck() {}
};

}  // namespace game
