/*
 * Builds a Bullet sphere from a centre and radius and answers closest-point, ray and bounds
 * queries for it. The shape and the queries share ScaledRadius, so their sizes agree, and the
 * local queries treat the sphere as centred on the origin.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& s) const {
  float m = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  // Scale (1, -3, 2) with radius 0.5 gives 1.5. The floor keeps the radius above zero, since
  // RaycastLocal divides by it.
  return std::max(std::fabs(radius_) * m, 1e-4f);
}

Collider::ShapeFrame SphereCollider::Frame(const Vector3& lossyScale) const {
  return {Vector3::Scale(center_, lossyScale), Quaternion::identity()};
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& lossyScale) const {
  return new btSphereShape(ScaledRadius(lossyScale));
}

Vector3 SphereCollider::ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const {
  float r = ScaledRadius(lossyScale);
  float d = local.magnitude();
  return d <= r ? local : local * (r / d);
}

bool SphereCollider::RaycastLocal(const Vector3& o, const Vector3& d, float maxDistance, const Vector3& lossyScale,
                                  float& distance, Vector3& normal) const {
  float r = ScaledRadius(lossyScale);
  float b = Vector3::Dot(o, d);
  float c = o.sqrMagnitude() - r * r;
  if (c <= 0) return false;  // starts inside
  // Leaves out the squared length of d, so d must have unit length. From (0, 0, -5) along +z at
  // radius 1, b is -5, c is 24, disc is 1 and t is 4.
  float disc = b * b - c;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  distance = t;
  normal = (o + d * t) / r;
  return true;
}

Bounds SphereCollider::bounds() const {
  float r = ScaledRadius(transform()->lossyScale());
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  return Bounds(p, Vector3(r, r, r) * 2.0f);
}

}  // namespace engine
