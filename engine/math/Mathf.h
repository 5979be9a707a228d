/*
 * Scalar math as static functions over the C++ math library, holding no state. The angle helpers
 * rest on Repeat, which wraps a difference into one turn before it is folded to the short way
 * round; Lerp, InverseLerp and SmoothStep limit their fraction through Clamp01. The trigonometric
 * functions take or return radians while the angle helpers work in degrees, so callers convert
 * with Deg2Rad and Rad2Deg.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers with the game's conventions (angles in degrees, rounding half to even).
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Epsilon = 1.401298e-45f;

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float a, float b) { return std::pow(a, b); }
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Tan(float r) { return std::tan(r); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Log10(float v) { return std::log10(v); }
  // 1 for zero and positive values.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  static float Round(float v) { return std::nearbyint(v); }  // half to even under the default rounding mode
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The rounded value
  // must fit in an int, as the cast is undefined beyond that.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends would divide by zero, so they give 0. The ends may run downwards: from 10 to 0, the
  // value 2.5 gives -7.5 / -10 = 0.75.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // Floor makes negative values wrap upwards: -30 over 360 gives -30 + 360 = 330. The clamp holds
  // rounding error in range; a tiny negative t can still round to length itself.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    // One full wave spans two lengths: t 5 with length 3 stays 5 in the span of 6, then gives 3 -
    // |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot. A negative maxDelta never passes this test
    // and so moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Shortest signed difference between two angles in degrees.
  static float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, folded to -20.
    // Exactly 180 stays positive.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  static float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // The sum is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + d * Clamp01(t);
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aiming at current + d instead of target keeps the step on the short way: 350 towards 10 by 5
    // heads for 370 and gives 355.
    return MoveTowards(current, current + d, maxDelta);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Cubic ease with zero slope at both ends: t 0.25 becomes -0.03125 + 0.1875 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand, about 0.001 at 1000. The Epsilon term keeps it
    // above zero, so that 0 equals 0 under the strict comparison.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  // These two use the frame's scaled delta time.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed);
  static float PerlinNoise(float x, float y);
};

}  // namespace engine
