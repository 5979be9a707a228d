#pragma once
// Parks a car of the vehicle package when the scene starts: no engine, no
// sound, no input, standing still until someone gets in.
#include "engine/core/Component.h"

namespace game {

class VehicleDisabler : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
