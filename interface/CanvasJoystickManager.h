#pragma once
// The first-start chooser of the look control (slide or joystick).
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class CanvasJoystickManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasJoystickManager> Instance;
  // Hidden until the first new game asks.
  void Awake() override {
    engine::ClaimInstance(this, Instance);
    gameObject()->SetActive(false);
  }
};

}  // namespace game
