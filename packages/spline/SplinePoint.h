#pragma once
#include "engine/math/Vector.h"

namespace packages::spline {

// A control point. The two handles only shape Bezier splines: `tangent` comes
// into the point, `tangent2` leaves it (both are positions, like the point).
struct SplinePoint {
  engine::Vector3 position;
  engine::Vector3 tangent;
  engine::Vector3 tangent2;

  SplinePoint() = default;
  // Handles on the point itself: straight Bezier segments.
  SplinePoint(const engine::Vector3& p) : position(p), tangent(p), tangent2(p) {}
  SplinePoint(const engine::Vector3& p, const engine::Vector3& in, const engine::Vector3& out)
      : position(p), tangent(in), tangent2(out) {}
};

}  // namespace packages::spline
