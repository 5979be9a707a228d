#pragma once
// The six planes of a view volume, from a view-projection matrix (clip space
// -w..w on every axis). A point is inside when it is on the positive side of
// all six.
#include <array>
#include <cmath>

#include "engine/math/Geometry.h"

namespace engine {

struct Frustum {
  enum { Left, Right, Bottom, Top, Near, Far };
  std::array<Plane, 6> planes;

  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  bool Contains(const Vector3& p) const;
  // Conservative tests: true when the volume may touch the frustum.
  bool Intersects(const Bounds& b) const {
    for (const Plane& p : planes) {
      float r = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                std::fabs(p.normal.z) * b.extents.z;
      if (Vector3::Dot(p.normal, b.center) + p.distance < -r) return false;
    }
    return true;
  }
  bool Intersects(const Vector3& centre, float radius) const {
    for (const Plane& p : planes) {
      if (Vector3::Dot(p.normal, centre) + p.distance < -radius) return false;
    }
    return true;
  }
};

}  // namespace engine
