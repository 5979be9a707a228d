#pragma once
// The UFO at night, 20:00 to 03:00, at a random one of its points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class UFOManager : public engine::Behaviour {
 public:
  static inline engine::Handle<UFOManager> Instance;

  bool Showed = false;
  // Where the UFO may appear; one is picked at random for each show.
  std::vector<engine::Handle<engine::Transform>> UFOPoints;
  engine::Handle<engine::GameObject> UFO;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  // Called by the town manager on this event's counter value.
  void CharacterBeginCheck();
  void CharacterShow();
  void CharacterHide();
  engine::Routine CharacterShowRoutine();
};

}  // namespace game
