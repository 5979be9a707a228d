#pragma once
// The skeletons of the sewer, shown when the player goes down there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class SuiroGaikotuManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SuiroGaikotuManager> Instance;

  bool Showed = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  // Called by the town manager on this event's counter value.
  void CharacterBeginCheck();
  void CharacterShow();
  void CharacterHide();
  engine::Routine CharacterShowRoutine();
};

}  // namespace game
