/*
 * Small value types for positions, directions and grid coordinates, with implicit conversions
 * between the float types and glm. Lengths, distances and normalizing all build on sqrMagnitude,
 * and float equality is a distance test, while the integer types compare exactly. Operations
 * return new values, except the compound assignments and Normalize, which change the object in
 * place. Functions without a body here are only declared.
 */
#pragma once
// Vectors in the game's coordinate frame: Y up, Z forward, X right.
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Two floats, zero by default. It turns into a Vector3 implicitly, with z set to 0.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
  operator glm::vec2() const { return {x, y}; }

  // There is no bounds check: any index but 0 reads or writes y.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }
  Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Division by zero is not caught and gives infinities or NaN, so normalized() tests the length
  // first.
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Approximate, as the game compares positions.
  bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
  bool operator!=(const Vector2& o) const { return !(*this == o); }

  // Needs no root, so it is the cheaper choice for comparing lengths; compare it with a squared
  // limit.
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // (3, 4) has length 5 and gives (0.6, 0.8). At 1e-5 or shorter the result is zero, not a unit
    // vector, so callers that need a direction must handle zero.
    return m > 1e-5f ? *this / m : Vector2{};
  }

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }
  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  static float Angle(const Vector2& from, const Vector2& to);
};
// Lets the scalar stand on the left, which a member operator cannot do. As a free function in a
// header it must be inline, or including it in several sources would define it more than once.
inline Vector2 operator*(float s, const Vector2& v) { return v * s; }

// Three floats, zero by default, used for both points and directions; nothing marks which one a
// value is.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
  Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  // Implicit because nothing is lost: the point lands in the plane z = 0, with y still pointing
  // up.
  Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}
  operator glm::vec3() const { return {x, y, z}; }
  // Explicit because it drops z, so the loss has to be written out at the call.
  explicit operator Vector2() const { return {x, y}; }

  // Any index other than 0 or 1 selects z; there is no bounds check.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Same tolerance as Vector2: a difference of (0.000001, 0, 0) counts as equal, one of (0.0001,
  // 0, 0) does not. A NaN component makes the result false, even against itself.
  bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
  bool operator!=(const Vector3& o) const { return !(*this == o); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // The cutoff avoids dividing by a length near zero; such vectors become exactly zero.
    return m > 1e-5f ? *this / m : Vector3{};
  }
  // In place, so a vector of length 1e-5 or less loses its value and becomes zero.
  void Normalize() { *this = normalized(); }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  // Equals both lengths times the cosine of the angle between them: positive when they point the
  // same general way, 0 at right angles.
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs, and zero when they are parallel. Order sets the sign: up with
  // forward gives (1, 0, 0), which is right, and swapping them gives left.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  // Test against a squared radius: within 5 units means a result of at most 25.
  static float SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude(); }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  // t is not limited, so values outside 0 to 1 extrapolate: 1.5 between 0 and 10 gives 15.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 Reflect(const Vector3& dir, const Vector3& normal);
  // Unsigned angle in degrees.
  static float Angle(const Vector3& from, const Vector3& to);
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  // Uses the frame's scaled delta time.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed = Infinity());
  // A compiler builtin of GCC and Clang, which spares this header another include. The default
  // argument above may call it before its declaration because default arguments are resolved once
  // the class is complete.
  static constexpr float Infinity() { return __builtin_huge_valf(); }
};
// Scalar on the left, as for Vector2.
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Four floats that carry data to and from glm; arithmetic is left to the glm type.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
  operator glm::vec4() const { return {x, y, z, w}; }
  bool operator==(const Vector4& o) const {
    // Spelled out because this type has no subtraction or length of its own; all four components
    // count, under the same limit as the other float vectors.
    float dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < 9.99999944e-11f;
  }
  bool operator!=(const Vector4& o) const { return !(*this == o); }
};

// Integer pair compared exactly, component by component. The defaulted operator also supplies !=,
// and with no constructors it can be filled with braces, as in {2, 3}.
struct Vector2Int {
  int x = 0, y = 0;
  bool operator==(const Vector2Int&) const = default;
};

// As Vector2Int with a third component; exact equality makes it fit for grid cells.
struct Vector3Int {
  int x = 0, y = 0, z = 0;
  bool operator==(const Vector3Int&) const = default;
};

}  // namespace engine
