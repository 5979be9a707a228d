#pragma once
// Leaving the teddy show puts the park's light back, or dims it on the way in.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class Event_TeddyShowExitLightReset : public engine::Behaviour {
 public:
  static inline engine::Handle<Event_TeddyShowExitLightReset> Instance;
  static constexpr const char* ParkMusic = "Yuenchi";

  engine::Handle<engine::GameObject> ShowSpotLight;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnTriggerEnter(engine::Collider* other) override;
  void LightReset();
};

}  // namespace game
