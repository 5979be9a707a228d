#pragma once
// A volume on a seat: hands the seat to the player who steps in.
#include "engine/core/Component.h"

namespace game {

class SitTrigger : public engine::Behaviour {
 public:
  // Copied into the seat on entry: the seat event fires as soon as one sits.
  bool SitEventInstantON = false;
  // The player inside the volume, while there is one.
  engine::Handle<engine::GameObject> Inside;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
