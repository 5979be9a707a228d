#pragma once
// A volume on a bed: hands the bed to the player who steps in.
#include "engine/core/Component.h"

namespace game {

class SleepObject;

class SleepTrigger : public engine::Behaviour {
 public:
  // The bed handed over: the bed this volume belongs to, taken at creation.
  engine::Handle<SleepObject> m_SleepObject;
  // The player inside the volume, while there is one.
  engine::Handle<engine::GameObject> Inside;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
