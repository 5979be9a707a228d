/*
 * Stores a rotation as a quaternion and composes, inverts, compares and applies it, converting
 * implicitly to and from glm. The inline operators assume unit length and do not restore it, so a
 * value built from raw components or a long chain of products should go through normalized().
 * Vectors are rotated with the cross product from Vector3.
 */
#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"

namespace engine {

// Rotation. Euler angles are degrees applied Z, then X, then Y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  // The glm constructor takes w first, whereas this type stores and lists it last.
  operator glm::quat() const { return glm::quat(w, x, y, z); }

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  // Negating the vector part gives the true inverse only at unit length; there is no division by
  // the squared length.
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction to keep, so the result is the identity instead of a
    // division by almost zero.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
  }
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  // Order matters: (a * b) applied to a vector rotates by b first, then by a.
  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(const Vector3& v) const {
    const Vector3 u{x, y, z};
    // Cheaper form of q * v * inverse(q), valid for unit length. A 90 degree turn about Y on (0,
    // 0, 1) has t = (1.414, 0, 0); t * w adds (1, 0, 0), the second cross adds (0, 0, -1), and the
    // sum is (1, 0, 0).
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Same rotation, as the game compares rotations.
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace engine
