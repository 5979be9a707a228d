/*
 * Implements the out-of-line maths for scalars, vectors, rotations, colours and shapes. Most
 * functions are pure; the exceptions are the SmoothDamp overloads without a deltaTime, which read
 * the engine clock, and the members and reference parameters that write results back. Degenerate
 * input such as zero-length vectors is mostly caught by small thresholds that return a plain
 * fallback before a division. Angles are in degrees, except for the radian limit of
 * Vector3::RotateTowards. Quaternion, matrix and Euler code share one convention: Z is applied
 * first, then X, then Y.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"

namespace engine {

// ---- Mathf

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // Steps a critically damped spring. The caller keeps velocity between calls, as it carries the
  // motion from step to step. The floor on smoothTime keeps omega finite.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp. From 0 to 10 at rest with smoothTime 1 and deltaTime
  // 0.5: x is 1, e about 0.368, temp -10, and the result 10 - 20 * 0.368, about 2.63.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by pretending the target is nearer: with maxSpeed 5 and smoothTime 1, a target 10
  // away is chased as if it were 5 away. The real target stays in original for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the real target. It then lands exactly there with zero velocity, so
  // the next call does not swing back.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
  }
  return out;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
  return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

namespace {
// Classic gradient noise, mapped to 0..1.
int PerlinHash(int x, int y) {
  // Unsigned arithmetic makes overflow wrap and gives negative cells a defined value. The hash
  // depends only on the coordinates, so the noise is the same on every run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>(h ^ (h >> 16));
}
// The low three bits pick one of eight directions, four diagonal and four along an axis; the
// result is the dot product of that direction with the offset from the corner.
float PerlinGrad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}
// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope and curvature at both ends, so neighbouring
// noise cells join without a visible crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  // Floor, not truncation, keeps the fraction in 0..1 for negative input: -0.25 falls in cell -1
  // with fraction 0.75.
  int xi = FloorToInt(x), yi = FloorToInt(y);
  float xf = x - xi, yf = y - yi;
  float u = Fade(xf), v = Fade(yf);
  float n00 = PerlinGrad(PerlinHash(xi, yi), xf, yf);
  float n10 = PerlinGrad(PerlinHash(xi + 1, yi), xf - 1, yf);
  float n01 = PerlinGrad(PerlinHash(xi, yi + 1), xf, yf - 1);
  float n11 = PerlinGrad(PerlinHash(xi + 1, yi + 1), xf - 1, yf - 1);
  float nx0 = LerpUnclamped(n00, n10, u), nx1 = LerpUnclamped(n01, n11, u);
  // At whole-number x and y the offset from the corner is zero, so the result is exactly 0.5.
  // Sample at fractional steps to see any variation.
  return Clamp01(LerpUnclamped(nx0, nx1, v) * 0.5f + 0.5f);
}

// ---- Vector2

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
  Vector2 d = target - current;
  float m = d.magnitude();
  // Returns the target itself when it is within reach, so callers can test for arrival. The zero
  // test still matters for a negative maxDelta, where the first test fails and the division would
  // be by zero.
  if (m <= maxDelta || m == 0.0f) return target;
  // From (0, 0) to (3, 4) with maxDelta 2, m is 5 and the step is (1.2, 1.6).
  return current + d / m * maxDelta;
}
Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}
float Vector2::Angle(const Vector2& from, const Vector2& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; hence the
  // clamp. The angle is unsigned, 0 to 180.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// ---- Vector3

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}
// Turns the direction along the arc and blends the length separately. Halfway from (2, 0, 0) to
// (0, 4, 0) is 45 degrees at length 3, about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  Vector3 rel = (nb - na * dot);
  // rel is the part of nb perpendicular to na. It vanishes for parallel or opposite vectors, which
  // define no single plane to turn in, so a straight blend is used.
  if (rel.sqrMagnitude() < 1e-12f) return Lerp(a, b, t);
  rel = rel.normalized();
  return (na * std::cos(theta) + rel * std::sin(theta)) * Mathf::LerpUnclamped(ma, mb, t);
}
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.magnitude();
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}
// Limits the turn and the change in length independently. maxMagnitude is the largest change of
// length in this step, not a cap on the length.
Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude) {
  float mc = current.magnitude(), mt = target.magnitude();
  // A near-zero vector has no direction to turn, so the move is made in a straight line.
  if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitude);
  float angle = Angle(current, target) * Mathf::Deg2Rad;
  // The share of the full turn allowed now: 90 degrees with a limit of 0.785 radians gives about
  // 0.5.
  float t = angle > 1e-6f ? std::min(1.0f, maxRadians / angle) : 1.0f;
  Vector3 dir = Slerp(current / mc, target / mt, t).normalized();
  return dir * Mathf::MoveTowards(mc, mt, maxMagnitude);
}
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}
Vector3 Vector3::Project(const Vector3& v, const Vector3& n) {
  float s = Dot(n, n);
  if (s < 1e-15f) return zero();
  // Dividing by Dot(n, n) means n need not be unit length. A zero n projects to zero, so
  // ProjectOnPlane then returns v unchanged.
  return n * (Dot(v, n) / s);
}
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }
// Needs a unit n. (1, -1, 0) off (0, 1, 0) gives (1, 1, 0), but with n (0, 2, 0) it would give (1,
// 7, 0).
Vector3 Vector3::Reflect(const Vector3& d, const Vector3& n) { return d - n * (2.0f * Dot(d, n)); }
float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // The axis only decides the sign. A zero here, as for parallel or opposite vectors, leaves the
  // angle positive.
  float s = Dot(axis, Cross(from, to));
  return s < 0 ? -a : a;
}
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Mathf::SmoothDamp on the whole vector: maxSpeed bounds the length of the change, not each axis.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  // With a maxChange of 5, a change of (6, 8, 0) becomes (3, 4, 0): the length is cut and the
  // direction kept.
  if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  Vector3 out = current - change + (change + temp) * e;
  // The dot product is positive when the new position lies beyond the target as seen from current.
  if (Dot(target - current, out - target) > 0.0f) {  // overshot
    out = target;
    velocity = zero();
  }
  return out;
}
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed) {
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

// ---- Quaternion

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() < 1e-12f) return identity();
  // Quaternions store half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

// Forward is matched exactly while up is only a hint: the up axis is rebuilt from forward and
// right, so the two inputs need not be perpendicular. A zero forward gives identity.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward parallel to up: pick any perpendicular right.
    r = Vector3::Cross(Vector3::right(), f).sqrMagnitude() > 1e-12f ? Vector3::Cross(f, Vector3::right())
                                                                      : Vector3::Cross(Vector3::up(), f);
    r = Vector3::Cross(Vector3::Cross(f, r), f);
    if (r.sqrMagnitude() < 1e-12f) r = Vector3::right();
  }
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m;
  // The columns are where right, up and forward end up, which is the layout quat_cast expects.
  // They must be perpendicular unit vectors, hence the normalizing of r above.
  m[0] = glm::vec3(r);
  m[1] = glm::vec3(u);
  m[2] = glm::vec3(f);
  return Quaternion(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite vectors have a zero cross product, so any perpendicular axis serves for the half
  // turn. World up steps in when a lies along right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Avoids trigonometry: a cross product of length sin and a w of 1 + cos are in the ratio of the
  // half angle's sine and cosine. At 90 degrees both are 1, which normalizes to 0.707 each.
  Quaternion q{c.x, c.y, c.z, 1.0f + d};
  return q.normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion(glm::slerp(glm::quat(a), glm::quat(b), t));
}
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation. Flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
               a.w + (b.w * sign - a.w) * t};
  return q.normalized();
}
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats q and -q as equal, so the angle is at most 180. Rotations closer
  // than about 0.16 degrees count as 0, which makes RotateTowards snap to its goal.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The cap at 1 stops the turn at the goal instead of passing it.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}
void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  Quaternion q = normalized();
  // Choosing the sign with w not negative keeps the reported angle within 0 to 180.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  // With almost no rotation the axis is undefined, so right is returned rather than dividing by
  // nearly zero.
  axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

namespace {
// Brings an angle into 0 up to but not including 360: -30 becomes 330. Values within 0.0001 of 360
// become 0, so rounding noise does not turn 0 into almost 360.
float Wrap360(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = qy * qx * qz.
  Quaternion q = normalized();
  Vector3 f = q * Vector3::forward();
  Vector3 u = q * Vector3::up();
  Vector3 r = q * Vector3::right();
  float sx = -f.y;
  float xr = std::asin(Mathf::Clamp(sx, -1.0f, 1.0f));
  float yr, zr;
  // Near a pitch of 90 degrees up or down, the arguments of both atan2 calls shrink towards zero
  // and lose their meaning.
  if (std::fabs(sx) < 0.9999f) {
    yr = std::atan2(f.x, f.z);
    zr = std::atan2(r.y, u.y);
  } else {
    // Gimbal lock: fold Z into Y.
    zr = 0.0f;
    // Only the combined turn can be recovered here: Euler(90, 30, 10) reads back as about (90, 20,
    // 0), which is the same rotation.
    yr = std::atan2(-r.z, r.x);
  }
  return {Wrap360(xr * Mathf::Rad2Deg), Wrap360(yr * Mathf::Rad2Deg), Wrap360(zr * Mathf::Rad2Deg)};
}

// ---- Color

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
bool Color::operator==(const Color& o) const {
  float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
  // Squared distance, so colours match within about 0.00001. One 8-bit step, about 0.004, already
  // counts as different.
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}
void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  v = mx;
  float d = mx - mn;
  s = mx > 0 ? d / mx : 0.0f;
  // Greys have no hue; 0 is reported, and the early return avoids dividing by zero.
  if (d <= 0) {
    h = 0;
    return;
  }
  if (mx == c.r) h = (c.g - c.b) / d;
  else if (mx == c.g) h = 2.0f + (c.b - c.r) / d;
  else h = 4.0f + (c.r - c.g) / d;
  h /= 6.0f;
  // Hues between magenta and red come out negative: magenta gives -1, then -1/6, then 0.833.
  if (h < 0) h += 1.0f;
}
Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0) return {v, v, v, 1};
  h = Mathf::Repeat(h, 1.0f) * 6.0f;
  // The hue is split into six sectors, with f the position inside one. Hue 0.5 at full s and v
  // gives sector 3 and f 0, so (p, q, v) is (0, 1, 1), cyan.
  int i = static_cast<int>(std::floor(h)) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128. The clamp must come first, since
// casting an out-of-range float to a byte is undefined.
Color32::Color32(const Color& c)
    : r(static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255.0f + 0.5f)),
      g(static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255.0f + 0.5f)),
      b(static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255.0f + 0.5f)),
      a(static_cast<uint8_t>(Mathf::Clamp01(c.a) * 255.0f + 0.5f)) {}

// ---- Geometry

Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
  glm::mat4 m = glm::mat4_cast(glm::quat(rot));
  // Scaling the columns equals rotation * scale, so the scale acts along the object's own axes
  // before it is turned.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(pos.x, pos.y, pos.z, 1.0f);
  return m;
}
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
  glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
  // Matrices from TRS leave w at 1; only projective ones need the divide. A w of 0 is returned
  // undivided.
  if (r.w != 1.0f && r.w != 0.0f) return Vector3(r.x / r.w, r.y / r.w, r.z / r.w);
  return Vector3(r.x, r.y, r.z);
}
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) {
  // A w of 0 drops the translation, but scale still applies, so a transformed direction may no
  // longer be unit length.
  glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 0.0f);
  return Vector3(r.x, r.y, r.z);
}

// Expects mn <= mx on each axis; swapped corners give negative extents, and Contains then finds
// nothing inside.
void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
  extents = (mx - mn) * 0.5f;
  center = mn + extents;
}
bool Bounds::Contains(const Vector3& p) const {
  Vector3 a = min(), b = max();
  return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}
bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a = min(), b = max(), c = o.min(), d = o.max();
  // Boxes that merely touch count as intersecting, unlike Rect::Overlaps.
  return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}
void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}
Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  Vector3 a = min(), b = max();
  return {Mathf::Clamp(p.x, a.x, b.x), Mathf::Clamp(p.y, a.y, b.y), Mathf::Clamp(p.z, a.z, b.z)};
}
// Zero for points inside, because the closest point is then p itself.
float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
// Narrows the interval of ray distances lying between each pair of faces. For a box from -1 to 1
// and a ray from (0, 0, -5) along +z, x and y pass and z gives 4 to 6, so distance is 4.
bool Bounds::IntersectRay(const Ray& r, float* distance) const {
  Vector3 a = min(), b = max();
  float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them, so it misses unless it starts between
    // them; this also avoids dividing by zero.
    if (std::fabs(r.direction[i]) < 1e-9f) {
      if (r.origin[i] < a[i] || r.origin[i] > b[i]) return false;
      continue;
    }
    float t1 = (a[i] - r.origin[i]) / r.direction[i];
    float t2 = (b[i] - r.origin[i]) / r.direction[i];
    // A negative direction meets the max face first.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The whole box is behind the origin. An origin inside the box passes and reports distance 0; on
  // a miss, distance is not written.
  if (tmax < 0) return false;
  if (distance) *distance = tmin < 0 ? 0.0f : tmin;
  return true;
}
bool Plane::Raycast(const Ray& r, float& enter) const {
  float vdot = Vector3::Dot(r.direction, normal);
  // Solves normal · (origin + direction * enter) + distance = 0. From (0, 10, 0) straight down
  // onto the ground plane, vdot is -1 and ndot is -10, so enter is 10.
  float ndot = -Vector3::Dot(r.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-9f) {
    enter = 0;
    return false;
  }
  enter = ndot / vdot;
  // enter is written even when the result is false: negative for a plane behind the origin, 0 for
  // a parallel ray. A ray starting on the plane also returns false.
  return enter > 0;
}

}  // namespace engine
