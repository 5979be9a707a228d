/*
 * Handles a capsule as a segment along Y of the shape frame with a radius around it. Scaled
 * derives both numbers for the shape, closest point, ray test and bounds, while Frame alone knows
 * the chosen axis and turns Y onto it. The setters store their value before calling ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Debug::LogWarning("CapsuleCollider on '" + gameObject()->name + "': direction must be 0, 1 or 2 (got " +
                      std::to_string(axis) + "); using 1 (Y).");
    // Scaled uses direction_ as an index into the scale vector, so a value outside 0 to 2 must not
    // be stored.
    axis = 1;
  }
  direction_ = axis;
  ShapeChanged();
}

// The radius follows the larger of the two cross-axis scales, since the section stays round. With
// radius 0.5, height 2, direction 1 and scale (2, 3, 1), the radius is 1, the full height 6 and
// halfSegment 2.
void CapsuleCollider::Scaled(const Vector3& s, float& radius, float& halfSegment) const {
  float axisScale = std::fabs(s[direction_]);
  float radial = std::max(std::fabs(s[(direction_ + 1) % 3]), std::fabs(s[(direction_ + 2) % 3]));
  radius = std::max(std::fabs(radius_) * radial, 1e-4f);
  // A height shorter than the two caps becomes a sphere, with halfSegment 0 rather than negative.
  float h = std::max(std::fabs(height_) * axisScale, 2.0f * radius);
  halfSegment = 0.5f * h - radius;
}

Collider::ShapeFrame CapsuleCollider::Frame(const Vector3& lossyScale) const {
  // Bullet's capsule runs along Y; turn it onto the chosen axis.
  Quaternion q = Quaternion::identity();
  if (direction_ == 0) q = Quaternion::AngleAxis(-90.0f, Vector3::forward());
  if (direction_ == 2) q = Quaternion::AngleAxis(90.0f, Vector3::right());
  return {Vector3::Scale(center_, lossyScale), q};
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& lossyScale) const {
  float r, hs;
  Scaled(lossyScale, r, hs);
  // Bullet wants the distance between the cap centres here, not the full height.
  return new btCapsuleShape(r, 2.0f * hs);
}

Vector3 CapsuleCollider::ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const {
  float r, hs;
  Scaled(lossyScale, r, hs);
  Vector3 onAxis{0, std::clamp(local.y, -hs, hs), 0};
  Vector3 d = local - onAxis;
  float len = d.magnitude();
  // The division runs only when len exceeds r, which is at least 1e-4, so it cannot divide by
  // zero.
  return len <= r ? local : onAxis + d * (r / len);
}

bool CapsuleCollider::RaycastLocal(const Vector3& o, const Vector3& d, float maxDistance, const Vector3& lossyScale,
                                   float& distance, Vector3& normal) const {
  float r, hs;
  Scaled(lossyScale, r, hs);
  Vector3 onAxis{0, std::clamp(o.y, -hs, hs), 0};
  if ((o - onAxis).sqrMagnitude() <= r * r) return false;  // starts inside
  float best = Mathf::Infinity;
  // The side: an infinite cylinder about Y, kept between the cap centres.
  float a = d.x * d.x + d.z * d.z;
  // A ray almost parallel to Y cannot be solved against the side; only the caps can stop it.
  if (a > 1e-12f) {
    float b = o.x * d.x + o.z * d.z;
    float c = o.x * o.x + o.z * o.z - r * r;
    float disc = b * b - a * c;
    if (disc >= 0) {
      float t = (-b - std::sqrt(disc)) / a;
      float y = o.y + d.y * t;
      if (t >= 0 && std::fabs(y) <= hs) {
        best = t;
        normal = Vector3(o.x + d.x * t, 0, o.z + d.z * t) / r;
      }
    }
  }
  // The caps: spheres at each end, counted only beyond the segment.
  for (float end : {-hs, hs}) {
    Vector3 oc = o - Vector3(0, end, 0);
    float b = Vector3::Dot(oc, d);
    float c = oc.sqrMagnitude() - r * r;
    // The direction has unit length, so the quadratic's leading factor is 1 and drops out.
    float disc = b * b - c;
    if (disc < 0) continue;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t >= best) continue;
    Vector3 p = o + d * t;
    // A point on the inward half of a cap sphere lies within the capsule, not on its surface. When
    // hs is 0 neither test applies and the whole sphere counts.
    if ((end > 0 && p.y < hs) || (end < 0 && p.y > -hs)) continue;
    best = t;
    normal = (p - Vector3(0, end, 0)) / r;
  }
  if (best > maxDistance) return false;
  distance = best;
  return true;
}

Bounds CapsuleCollider::bounds() const {
  float r, hs;
  Scaled(transform()->lossyScale(), r, hs);
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  Vector3 a = q * Vector3(0, hs, 0);
  // The box around the segment's two ends, grown by the radius; the caps are round, so rotation
  // does not change r.
  Vector3 e{std::fabs(a.x) + r, std::fabs(a.y) + r, std::fabs(a.z) + r};
  return Bounds(p, e * 2.0f);
}

}  // namespace engine
