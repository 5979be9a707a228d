/*
 * Extracts the six clip planes from a view-projection matrix by adding each axis row to the w row
 * or subtracting it, with normals pointing inward.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  // Rows of the matrix (glm is column major).
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const std::array<glm::vec4, 6> eq{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (size_t i = 0; i < 6; ++i) {
    glm::vec4 e = eq[i];
    float len = glm::length(glm::vec3(e));
    // Scaling w along with the normal turns plane distances into true lengths, which the sphere
    // test compares with a radius.
    if (len > 0) e /= len;
    f.planes[i].normal = Vector3(e.x, e.y, e.z);
    f.planes[i].distance = e.w;
  }
  return f;
}

bool Frustum::Contains(const Vector3& p) const {
  for (const Plane& pl : planes)
    if (pl.GetDistanceToPoint(p) < 0) return false;
  return true;
}

}  // namespace engine
