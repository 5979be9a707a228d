#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace packages::spline {

// A point on a spline: where it is, which way it runs there, and its percent.
struct SplineSample {
  engine::Vector3 position;
  engine::Vector3 forward{0, 0, 1};  // unit direction of increasing percent
  engine::Vector3 up{0, 1, 0};
  double percent = 0;

  engine::Quaternion rotation() const { return engine::Quaternion::LookRotation(forward, up); }
};

}  // namespace packages::spline
