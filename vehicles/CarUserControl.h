#pragma once
// The simple car's user steering: while it is off, the car's stick-driven
// controllers on the same object are off too (nobody at the wheel).
#include "engine/core/Component.h"

namespace game {

class CarUserControl : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Steer(bool on);
};

}  // namespace game
