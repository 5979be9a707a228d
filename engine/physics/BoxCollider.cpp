/*
 * Turns a scaled box into a Bullet shape, a closest point, a ray hit and world bounds. All four
 * start from HalfExtents, so they agree on the box's dimensions. The setters store the value first
 * and then call ShapeChanged, so that a rebuild reads the new field.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-4f;

// Signs are dropped, so a mirrored scale gives the same box, and the floor keeps a flat side from
// reaching zero: size 2 at scale -3 gives 3.
Vector3 HalfExtents(const Vector3& size, const Vector3& scale) {
  Vector3 s = Vector3::Scale(size, scale);
  return {std::max(std::fabs(s.x) * 0.5f, kMinExtent), std::max(std::fabs(s.y) * 0.5f, kMinExtent),
          std::max(std::fabs(s.z) * 0.5f, kMinExtent)};
}
}  // namespace

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  ShapeChanged();
}

Collider::ShapeFrame BoxCollider::Frame(const Vector3& lossyScale) const {
  return {Vector3::Scale(center_, lossyScale), Quaternion::identity()};
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& lossyScale) const {
  Vector3 h = HalfExtents(size_, lossyScale);
  auto* box = new btBoxShape(btVector3(h.x, h.y, h.z));
  // Bullet's margin sits inside the box; keep it small next to thin boxes.
  float smallest = std::min({h.x, h.y, h.z});
  // A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 up it stays 0.04.
  box->setMargin(std::min(0.04f, smallest * 0.25f));
  return box;
}

Vector3 BoxCollider::ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const {
  Vector3 h = HalfExtents(size_, lossyScale);
  return {std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
}

bool BoxCollider::RaycastLocal(const Vector3& o, const Vector3& d, float maxDistance, const Vector3& lossyScale,
                               float& distance, Vector3& normal) const {
  Vector3 h = HalfExtents(size_, lossyScale);
  float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray can hit only if it starts between them, and the
    // division below would blow up.
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
  }
  // A negative tmin means the origin is inside or past the box. With half extents 0.5, origin x =
  // -2 and direction +x, tmin is 1.5, tmax 2.5 and the normal -x.
  if (axis < 0 || tmax < tmin || tmin < 0 || tmin > maxDistance) return false;
  distance = tmin;
  normal = Vector3::zero();
  normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  return true;
}

Bounds BoxCollider::bounds() const {
  Vector3 scale = transform()->lossyScale();
  Vector3 h = HalfExtents(size_, scale);
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  Vector3 ax = q * Vector3(h.x, 0, 0), ay = q * Vector3(0, h.y, 0), az = q * Vector3(0, 0, h.z);
  // Summing the absolute parts gives the reach on each world axis: half extents of 1 turned 45
  // degrees about Z reach 1.414 along X.
  Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return Bounds(p, e * 2.0f);
}

}  // namespace engine
