#pragma once
// The hero show in the park, 17:00 to 21:00.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class SentaiManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SentaiManager> Instance;

  bool Showed = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  // Called by the town manager on this event's counter value.
  void CharacterBeginCheck();
  void CharacterShow();
  void CharacterHide();
  engine::Routine CharacterShowRoutine();
};

}  // namespace game
