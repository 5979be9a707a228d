/*
 * Draws every random number from one shared generator, so each draw shifts the sequence for later
 * callers. Floats come from value(), and the shapes and rotations reshape those floats so that
 * points spread evenly. Repeating a run takes both the same seed and the same order of calls.
 */
#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// xoshiro256**, seeded through splitmix64.
struct Xoshiro {
  uint64_t s[4];
  void Seed(uint64_t seed) {
    // The state must not be all zero, or the generator would return zero forever. The mixing maps
    // distinct counters to distinct words, so at most one of the four can be zero, whatever the
    // seed.
    for (auto& v : s) {
      seed += 0x9e3779b97f4a7c15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      v = z ^ (z >> 31);
    }
  }
  // k must lie in 1 to 63, since a shift by 64 is undefined.
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below; the updates feed each other, so their order is part of the
    // algorithm.
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

// Created on first use, so static initialisers elsewhere may draw from it. The fixed seed makes
// runs repeat even without InitState.
Xoshiro& Gen() {
  static Xoshiro g = [] {
    Xoshiro x;
    x.Seed(0x5eed);
    return x;
  }();
  return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::NextU64() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range gives the minimum and uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits so that the full int range cannot overflow. For -3 to 4 the span is 7, and
  // remainders 0 to 6 give -3 to 3.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Gen().Next() % span));
}

float Random::value() {
  // 24 random bits: [0, 1] inclusive at both ends, as the game expects of Range(0f, 1f).
  return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::onUnitSphere() {
  // Slices of equal height on a sphere have equal area, so a uniform z spreads points evenly. The
  // circle at z 0.6 has radius 0.8; the max below stops rounding from putting a negative under the
  // root.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2.0f * Mathf::PI);
  // Area grows with the square of the radius: 0.25 gives 0.5, which encloses a quarter of the
  // disc.
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotation() {
  float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  // The squares of a and b sum to 1, so the quaternion below already has unit length and
  // normalized() only removes rounding error.
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace engine
