#pragma once
#include "packages/tween/Ease.h"

namespace packages::tween {

struct EaseManager {
  // Eased fraction for t in 0..1. `overshoot` shapes the Back curves (and is the
  // amplitude of the Elastic ones); `period` is the Elastic period (0: default 0.3).
  static float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f);
};

}  // namespace packages::tween
