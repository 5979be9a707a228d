/*
 * Tests the curve mathematics by itself, with no scene and no stepping. Two measures of progress
 * run through it: percent, which is shared evenly between segments, and distance along the curve,
 * which depends on their lengths. The tests convert between the two, compare lengths and points
 * with results worked out by hand, and then cover splines with too few points and changes made
 * after a length was read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "packages/spline/Spline.h"

namespace {

using engine::Vector3;
using packages::spline::Spline;
using packages::spline::SplinePoint;

// The spacing is uneven and the height varies, so equal steps in percent are not equal steps in
// distance.
std::vector<Vector3> Zigzag() { return {{0, 0, 0}, {4, 0, 2}, {6, 1, 7}, {2, 0, 9}, {-3, 2, 5}}; }

// Each point is given as position, incoming handle, outgoing handle. Handles are positions in the
// same space, not offsets from the point.
std::vector<SplinePoint> BezierPoints() {
  return {SplinePoint({0, 0, 0}, {0, 0, -1}, {0, 0, 3}), SplinePoint({5, 0, 5}, {2, 0, 5}, {8, 0, 5}),
          SplinePoint({10, 0, 0}, {10, 0, 3}, {10, 0, -3})};
}

// Bezier gets its own points because it needs handles; the other types take plain positions.
Spline Make(Spline::Type type, bool closed) {
  Spline s(type, closed);
  if (type == Spline::Type::Bezier)
    s.SetPoints(BezierPoints());
  else
    s.SetPoints(Zigzag());
  return s;
}

TEST(Spline, PercentDistanceRoundTrip) {
  for (auto type : {Spline::Type::CatmullRom, Spline::Type::Bezier, Spline::Type::Linear}) {
    for (bool closed : {false, true}) {
      // Labels a failure with type and closed flag in one number: the type's value times ten, plus
      // 1 when closed.
      SCOPED_TRACE(static_cast<int>(type) * 10 + closed);
      Spline s = Make(type, closed);
      const float length = s.CalculateLength();
      ASSERT_GT(length, 1.0f);
      for (int i = 0; i <= 40; ++i) {
        double p = i / 40.0;
        float d = s.DistanceAtPercent(p);
        EXPECT_NEAR(s.PercentAtDistance(d), p, 1e-5);
        // The first check starts from even percents, this one from even distances, so both
        // directions of the conversion are covered along the whole curve.
        float back = length * static_cast<float>(i) / 40.0f;
        EXPECT_NEAR(s.DistanceAtPercent(s.PercentAtDistance(back)), back, 1e-3f);
      }
      // Distances grow with percent and stay inside the ends.
      EXPECT_FLOAT_EQ(s.DistanceAtPercent(0), 0.0f);
      EXPECT_FLOAT_EQ(s.DistanceAtPercent(1), length);
      // Distances outside the curve are held at its ends, also on a closed spline, where they do
      // not wrap.
      EXPECT_DOUBLE_EQ(s.PercentAtDistance(-5), 0.0);
      EXPECT_DOUBLE_EQ(s.PercentAtDistance(length + 5), 1.0);
    }
  }
}

TEST(Spline, DistanceMatchesTheCurve) {
  // A closed Catmull-Rom through 16 points of a circle is nearly the circle.
  std::vector<Vector3> circle;
  const float r = 10;
  for (int i = 0; i < 16; ++i) {
    float a = i * 2 * 3.14159265f / 16;
    circle.push_back({r * std::cos(a), 0, r * std::sin(a)});
  }
  Spline s(Spline::Type::CatmullRom, true);
  s.SetPoints(circle);
  // Allows 1% of the circumference, about 0.63 of 62.8, since the curve only comes close to a
  // circle.
  EXPECT_NEAR(s.CalculateLength(), 2 * 3.14159265f * r, 0.01f * 2 * 3.14159265f * r);
  // Halfway round by distance is the opposite side.
  Vector3 half = s.EvaluateAtDistance(s.CalculateLength() * 0.5f).position;
  // The first point is (10, 0, 0), so half the length leads to (-10, 0, 0).
  EXPECT_NEAR(half.x, -r, 0.05f);
  EXPECT_NEAR(half.z, 0, 0.05f);

  // Open ends run straight on: equally spaced points on a line give the line.
  Spline straight(Spline::Type::CatmullRom);
  straight.SetPoints(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_NEAR(straight.CalculateLength(), 3.0f, 1e-4f);
  // Three segments share the percent range, so 0.5 / 3 is the middle of the first one.
  EXPECT_TRUE(straight.EvaluatePosition(0.5 / 3) == Vector3(0.5f, 0, 0));

  Spline line(Spline::Type::Linear);
  line.SetPoints(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  EXPECT_FLOAT_EQ(line.CalculateLength(), 7.0f);
  // The first 3 of the 5 units run along x, and the other 2 go up the second segment.
  EXPECT_TRUE(line.EvaluateAtDistance(5.0f).position == Vector3(3, 2, 0));
}

TEST(Spline, CatmullRomPassesThroughItsPoints) {
  for (bool closed : {false, true}) {
    Spline s = Make(Spline::Type::CatmullRom, closed);
    const auto pts = Zigzag();
    // Five points make 4 segments when open, so the last point is at percent 1. Closed there are
    // 5, the last point is at 0.8, and 1 is the first point again.
    const int segs = s.segmentCount();
    for (size_t i = 0; i < pts.size(); ++i) {
      double p = static_cast<double>(i) / segs;
      EXPECT_TRUE(s.EvaluatePosition(p) == pts[i]) << i;
    }
    if (closed) {
      EXPECT_TRUE(s.EvaluatePosition(1.0) == pts[0]);
    }
  }
}

TEST(Spline, BezierFollowsItsHandles) {
  Spline s(Spline::Type::Bezier);
  s.SetPoints(BezierPoints());
  // Segment 0 at t = 0.5: (A + 3B + 3C + D) / 8.
  Vector3 expected = (Vector3(0, 0, 0) + Vector3(0, 0, 3) * 3 + Vector3(2, 0, 5) * 3 + Vector3(5, 0, 5)) / 8;
  // With two segments, percent 0.25 is t = 0.5 in the first. The expected point works out as (11,
  // 0, 29) / 8 = (1.375, 0, 3.625).
  EXPECT_TRUE(s.EvaluatePosition(0.25) == expected);
  // Leaves the first point along its outgoing handle, arrives along the incoming one.
  EXPECT_TRUE(s.EvaluateTangent(0.0) == Vector3(0, 0, 1));
  // Percent 0.5 is the joint. Both handles there lie along x, so the tangent is the same from
  // either side.
  EXPECT_TRUE(s.EvaluateTangent(0.5) == Vector3(1, 0, 0));
}

TEST(Spline, TangentAndFrame) {
  Spline s(Spline::Type::Linear);
  s.SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}});
  auto sample = s.Evaluate(0.3);
  EXPECT_TRUE(sample.position == Vector3(0, 0, 3));
  EXPECT_TRUE(sample.forward == Vector3(0, 0, 1));
  EXPECT_TRUE(sample.up == Vector3(0, 1, 0));
  // Straight up: the frame still has a usable up.
  Spline v(Spline::Type::Linear);
  v.SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 5, 0}});
  auto up = v.Evaluate(0.5);
  // Forward is the world's up here, so that cannot serve as the frame's up. The checks ask for a
  // unit vector at right angles and leave its direction open.
  EXPECT_NEAR(Vector3::Dot(up.up, up.forward), 0.0f, 1e-5f);
  EXPECT_NEAR(up.up.magnitude(), 1.0f, 1e-5f);
}

TEST(Spline, ProjectFindsTheNearestPercent) {
  Spline s = Make(Spline::Type::CatmullRom, false);
  for (double p : {0.0, 0.13, 0.5, 0.77, 1.0}) {
    Vector3 on = s.EvaluatePosition(p);
    EXPECT_NEAR(s.Project(on), p, 1e-4) << p;
  }
  // A point off the line projects onto its foot.
  Spline line(Spline::Type::Linear);
  line.SetPoints(std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(line.Project({2.5f, 3, -1}), 0.25, 1e-5);
  // The foot would lie before the first point, so the result is held at 0.
  EXPECT_NEAR(line.Project({-4, 0, 0}), 0.0, 1e-6);
}

TEST(Spline, DegenerateSplines) {
  Spline empty;
  EXPECT_TRUE(empty.EvaluatePosition(0.5) == Vector3::zero());
  EXPECT_FLOAT_EQ(empty.CalculateLength(), 0.0f);
  EXPECT_DOUBLE_EQ(empty.PercentAtDistance(3), 0.0);
  Spline one;
  one.SetPoints(std::vector<Vector3>{{1, 2, 3}});
  EXPECT_TRUE(one.EvaluatePosition(0.7) == Vector3(1, 2, 3));
  // A single point has no direction, so the tangent falls back to forward instead of a zero
  // vector.
  EXPECT_TRUE(one.EvaluateTangent(0.7) == Vector3::forward());
  EXPECT_DOUBLE_EQ(one.Project({5, 5, 5}), 0.0);
}

TEST(Spline, ChangesRebuildTheLengthTable) {
  Spline s(Spline::Type::Linear);
  s.SetPoints(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}});
  EXPECT_FLOAT_EQ(s.CalculateLength(), 2.0f);
  uint64_t v = s.version();
  // The length was read just before, so a stored table would still say 2 if the change did not
  // invalidate it.
  s.SetPoint(1, SplinePoint({6, 0, 0}));
  EXPECT_GT(s.version(), v);
  EXPECT_FLOAT_EQ(s.CalculateLength(), 6.0f);
  // Closing adds a segment back to the first point, so the length goes from 6 to 12.
  s.SetClosed(true);
  EXPECT_FLOAT_EQ(s.CalculateLength(), 12.0f);
}

}  // namespace
