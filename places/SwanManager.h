#pragma once
// The swan boats of the park lake, shown while the player is near the lake.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class SwanManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SwanManager> Instance;
  static constexpr float ShowStep = 0.1f;

  std::vector<engine::Handle<engine::GameObject>> SwanS;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void SwanShow();
  void SwanHide();
  engine::Routine SwanShowRoutine();
};

}  // namespace game
