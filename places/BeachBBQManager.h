#pragma once
// The beach party; its begin check does nothing.
#include "engine/Engine.h"

namespace game {

class BeachBBQManager : public engine::Behaviour {
 public:
  static inline engine::Handle<BeachBBQManager> Instance;

  void Awake() override { Instance = this; }
  void CharacterBeginCheck() {}
};

}  // namespace game
