#pragma once
// Look input for the follow camera on the same object: the on-screen look pad or
// stick turns the view (the mouse where there are no on-screen controls).
// Switched off, the view stays where it is.
#include <string>

#include "engine/core/Component.h"

namespace packages::controller {

class CameraHandler : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = 90;  // before the camera places itself

  // Degrees per unit of look input. The player's look speeds are the input's own
  // axis scales (0.14 and 0.1 for the pad), so these only turn units into degrees.
  float CameraSpeedX = 20.0f;
  float CameraSpeedY = 20.0f;
  std::string m_LookXInputName = "Mouse X";
  std::string m_LookYInputName = "Mouse Y";
  // Pushing the look input up tilts the view up.
  bool m_InvertY = false;

  void Update() override;
};

}  // namespace packages::controller
