/*
 * Defines a ray, box, rectangle and plane for spatial tests, and helpers that build and apply a
 * 4x4 transform. The Ray and Plane constructors normalize their vector, and distances are true
 * lengths only while it stays unit length. Bounds stores a centre and half sizes and derives its
 * corners on each call.
 */
#pragma once
#include <glm/mat4x4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

using Matrix4x4 = glm::mat4;

// Transform-order matrix: translate * rotate * scale.
Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
  Vector3 center;
  Vector3 extents;
  Bounds() = default;
  // Takes the full size: a size of 2 is stored as extents of 1.
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx);
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& o) const;
  // Only grows the box, so start from a box at the first point; otherwise the old box stays
  // included.
  void Encapsulate(const Vector3& p);
  void Encapsulate(const Bounds& b);
  // The amount is added to the full size, half of it on each side.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  Vector3 ClosestPoint(const Vector3& p) const;
  float SqrDistance(const Vector3& p) const;
  bool IntersectRay(const Ray& r, float* distance = nullptr) const;
  bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Rect() = default;
  Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The right and top edges are outside, so rectangles laid side by side never both claim a point.
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
};

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  // normal is declared before distance, so it is already normalized when the dot product reads it.
  // With n (0, 2, 0) through (0, 3, 0), distance becomes -3.
  Plane(const Vector3& n, const Vector3& point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  bool Raycast(const Ray& r, float& enter) const;
};

}  // namespace engine
