#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// The one random source for all game randomness; seed it for repeatable runs.
struct Random {
  static void InitState(uint64_t seed);
  // [min, max) for integers.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max] for floats.
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
  static uint64_t NextU64();
};

}  // namespace engine
