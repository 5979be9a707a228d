#pragma once
// The moth swarm at the convenience store, 15:30 to 17:00.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class GaAI_GotoPoints : public engine::Behaviour {
 public:
  static inline engine::Handle<GaAI_GotoPoints> Instance;

  bool Showed = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  // Called by the town manager on this event's counter value.
  void CharacterBeginCheck();
  void CharacterShow();
  void CharacterHide();
  engine::Routine CharacterShowRoutine();
};

}  // namespace game
