#pragma once
// An action spot: offers its kind of desk or table action to the player.
#include "engine/core/Component.h"

namespace game {

class ActionTrigger : public engine::Behaviour {
 public:
  // GenericAction kind of the spot.
  int atype = 0;
  // The player inside the volume, while there is one.
  engine::Handle<engine::GameObject> Inside;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
