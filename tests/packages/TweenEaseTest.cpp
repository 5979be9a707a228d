/*
 * Checks the easing curves at their end points, at known values and where they overshoot, calling
 * EaseManager directly with a time and no tween running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "packages/tween/EaseManager.h"

namespace {

using packages::tween::Ease;
using packages::tween::EaseManager;

// The end-point test covers just the curves in this list, so a new Ease value has to be added here
// too.
const Ease kAll[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
                     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
                     Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
                     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                     Ease::OutCirc,    Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
                     Ease::InBack,     Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
                     Ease::InOutBounce};

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // This near-exact comparison needs the ends pinned: the usual InExpo formula 2^(10(t - 1))
    // gives about 0.001 at 0.
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(e, 1.0f), 1.0f);
    // Just inside the ends the curve is already close to them (continuity).
    EXPECT_NEAR(EaseManager::Evaluate(e, 1e-6f), 0.0f, 0.01f);
    // The tolerance is much wider than the step because some curves are steep at an end: the usual
    // InCirc formula 1 - sqrt(1 - t*t) is still about 0.0014 short of 1 here.
    EXPECT_NEAR(EaseManager::Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f);
    // Out of range input is clamped to the ends.
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(e, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(e, 1.5f), 1.0f);
  }
}

TEST(TweenEase, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const float pi = 3.14159265f;
  // InOutQuad joins two half-size curves: 2 * 0.25 * 0.25 = 0.125, and its mirror 1 - 0.125 =
  // 0.875. OutBounce first touches its end value at 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4)},
      {Ease::OutSine, 0.5f, std::sin(pi / 4)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseManager::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(TweenEase, BackCurvesOvershoot) {
  // OutBack passes beyond 1 before settling; InBack dips below 0 first.
  EXPECT_GT(EaseManager::Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(EaseManager::Evaluate(Ease::InBack, 0.3f), 0.0f);
  // Each half of an in-out curve takes half the time, so 0.15 and 0.85 match the samples at 0.3
  // and 0.7 above.
  EXPECT_LT(EaseManager::Evaluate(Ease::InOutBack, 0.15f), 0.0f);
  EXPECT_GT(EaseManager::Evaluate(Ease::InOutBack, 0.85f), 1.0f);
  // A zero overshoot makes OutBack an ordinary cubic out.
  EXPECT_NEAR(EaseManager::Evaluate(Ease::OutBack, 0.5f, 0.0f), EaseManager::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
}

}  // namespace
