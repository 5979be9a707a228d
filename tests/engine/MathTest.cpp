/*
 * Checks the engine's math types with fixed numbers, without the engine fixture or a running
 * frame. The cases sit mostly on edges where a plausible implementation would differ: halves,
 * negatives, zero, range ends and overshoot.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

TEST(Math, RoundingHalfToEvenAndSign) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  // Zero counts as positive, so Sign does not return 0 here.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  // Rounds down, not towards zero; a plain cast would give 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
}

TEST(Math, ClampLerpRepeatMoveTowards) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  // The result stays in the range from 0 up to the length even for negative input: -1 wraps to
  // 359, and 725 - 720 leaves 5.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // Takes the short way round through 360, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Math, SmoothDampReachesTargetWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 300; ++i) {
    // The velocity v is carried from call to call by reference, so it must start at zero and not
    // be touched in between.
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_LE(x, 10.0f + 1e-4f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-2f);
}

TEST(Math, Vector3SmoothDampKeepsToMaxSpeedAndStopsAtTheTarget) {
  const float dt = 1.0f / 60.0f;
  Vector3 v, x;
  for (int i = 0; i < 60; ++i) {
    const Vector3 next = Vector3::SmoothDamp(x, {100, 0, 0}, v, 0.3f, 2.0f, dt);
    EXPECT_LE(Vector3::Distance(next, x) / dt, 2.0f * 1.01f) << "frame " << i;
    x = next;
  }
  // Sixty frames make one second, so a top speed of 2 allows less than 2 units, far from the
  // target at 100.
  EXPECT_GT(x.x, 1.0f);
  EXPECT_LT(x.x, 2.0f);

  const Vector3 target{3, 4, 0};
  v = Vector3::zero();
  x = Vector3::zero();
  for (int i = 0; i < 300; ++i) {
    x = Vector3::SmoothDamp(x, target, v, 0.3f, Mathf::Infinity, dt);
    // The move starts at the origin, so a positive dot product would mean x has gone past the
    // target along its path.
    EXPECT_LE(Vector3::Dot(x - target, target), 1e-4f) << "overshot at frame " << i;
  }
  EXPECT_NEAR(Vector3::Distance(x, target), 0.0f, 1e-2f);
}

TEST(Math, ColorsApproximateEqualityAnd255Helpers) {
  EXPECT_TRUE(Color::FromRGB255(255, 128, 0) == Color(1.0f, 128 / 255.0f, 0.0f));
  EXPECT_FALSE(Color(1, 1, 1) == Color(1, 1, 0.99f));
  Color32 c32(Color(1, 0.5f, 0));
  // 0.5 * 255 = 127.5, which rounds up to 128.
  EXPECT_EQ(c32.g, 128);
  float h, s, v;
  Color::RGBToHSV(Color(0, 1, 0), h, s, v);
  EXPECT_NEAR(h, 1.0f / 3.0f, 1e-5);
  EXPECT_TRUE(Color::HSVToRGB(h, s, v) == Color(0, 1, 0));
}

TEST(Math, RandomIsSeededAndInRange) {
  Random::InitState(7);
  int a = Random::Range(0, 1000);
  float f = Random::Range(0.0f, 1.0f);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000), a);
  // The same seed and the same order of draws repeat both values; the integer must be drawn first
  // again.
  EXPECT_EQ(Random::Range(0.0f, 1.0f), f);
  for (int i = 0; i < 1000; ++i) {
    int r = Random::Range(3, 6);
    EXPECT_GE(r, 3);
    EXPECT_LT(r, 6);
  }
  // The upper end is left out for integers, so 5 to 5 is empty and gives back the lower end.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Math, BoundsAndRays) {
  // The second argument is the full size, so the box reaches 1 from its centre; a point exactly on
  // the corner is inside.
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({1.1f, 0, 0}));
  float d = 0;
  EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), &d));
  // From x = -5 to the near face at x = -1.
  EXPECT_NEAR(d, 4.0f, 1e-5);
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_NEAR(b.max().x, 3.0f, 1e-5);
}
