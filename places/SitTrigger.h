#pragma once
// A volume on a seat: hands the seat to the player who steps in.
#include "engine/core/Component.h"

namespace game {

class SitObject;

class SitTrigger : public engine::Behaviour {
 public:
  // The seat handed over; the seat this volume sits under when not set.
  engine::Handle<SitObject> Sitobj;
  // Copied into the seat on entry: the seat event fires as soon as one sits.
  bool SitEventInstant = false;
  // The player inside the volume, while there is one.
  engine::Handle<engine::GameObject> Inside;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  SitObject* Seat();
};

}  // namespace game
