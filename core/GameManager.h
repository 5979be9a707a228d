#pragma once
// A scene singleton with no state of its own: scenes that carry one publish it.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class GameManager : public engine::Behaviour {
 public:
  static inline engine::Handle<GameManager> Instance;
  void Awake() override { engine::ClaimInstance(this, Instance); }
};

}  // namespace game
