#pragma once
// A food spot: offers its kind of eating action to the player inside.
#include "engine/core/Component.h"

namespace game {

class EatTrigger : public engine::Behaviour {
 public:
  // GenericAction kind of the spot.
  int type = 0;
  // A seated spot: the seat above it becomes the player's sit target, and the
  // spot serves once per visit.
  bool OnSit = false;
  engine::Handle<engine::GameObject> Inside;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
