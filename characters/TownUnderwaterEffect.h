#pragma once
// The underwater fog of the town's camera: leaving the water at midnight hands
// the fog back to the midnight fog (on, ending at 70 m) instead of switching it off.
#include "packages/controller/UnderwaterEffect.h"

namespace game {

class TownUnderwaterEffect : public packages::controller::UnderwaterEffect {
 public:
  static constexpr float kMidnightFogEnd = 70.0f;
  void EnableEffect(bool enable) override;
};

}  // namespace game
