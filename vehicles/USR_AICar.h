#pragma once
// The traffic brain of a town car.
#include "engine/core/Component.h"

namespace game {

class USR_AICar : public engine::Behaviour {
 public:
  float maxFullSpeed = 50.0f;  // km/h, straight road
  float maxSlowSpeed = 25.0f;  // km/h, turns
  float MaxSpeedOriginal = 0.0f;

  static float KmhToMs(float kmh) { return kmh * 1000.0f / 3600.0f; }
  // The forward speed cap back to full speed.
  void ResetSpeed();
};

}  // namespace game
