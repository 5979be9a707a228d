#pragma once
// The on-screen stick into the car's controller while enabled: x steers,
// y is the throttle (pulled back it brakes, then reverses).
#include <string>

#include "engine/core/Component.h"

namespace packages::vehicle {

class VehicleStandardInput : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = -10;  // before the controller reads its inputs

  std::string steerAxis = "Horizontal";
  std::string throttleAxis = "Vertical";
  std::string handbrakeButton;  // none when empty

  void Update() override;
  void OnDisable() override;
};

}  // namespace packages::vehicle
