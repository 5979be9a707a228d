#pragma once
// The first-start chooser of the look control (slide or joystick).
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class CanvasJoystickManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasJoystickManager> Instance;
  void Awake() override { engine::ClaimInstance(this, Instance); }
};

}  // namespace game
