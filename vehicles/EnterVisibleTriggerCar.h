#pragma once
// Shows an object (or hides it) when a driven car enters.
#include "engine/core/GameObject.h"

namespace game {

class EnterVisibleTriggerCar : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Obj;
  // Entering hides Obj instead of showing it.
  bool UnVisible = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
