/*
 * Turns a percent of the whole curve into a segment and a local parameter, then evaluates that
 * segment's formula or its derivative. Distance queries go through a table of evenly spaced
 * percents with summed chord lengths, built on first use and dropped by Changed(), which the
 * setters call when they alter something. The table members are mutable, so a const distance query
 * may write them. Evaluation by percent does not read the table, which lets BuildTable() call it.
 */
#include "packages/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace packages::spline {

using engine::Vector3;

void Spline::Changed() {
  ++version_;
  tableValid_ = false;
}

void Spline::SetType(Type t) {
  if (t == type_) return;
  type_ = t;
  Changed();
}

void Spline::SetClosed(bool closed) {
  if (closed == closed_) return;
  closed_ = closed;
  Changed();
}

void Spline::SetSampleRate(int rate) {
  rate = std::max(1, rate);
  if (rate == sampleRate_) return;
  sampleRate_ = rate;
  Changed();
}

void Spline::SetPoints(const std::vector<SplinePoint>& pts) {
  points_ = pts;
  Changed();
}

void Spline::SetPoints(const std::vector<Vector3>& positions) {
  points_.assign(positions.begin(), positions.end());
  Changed();
}

void Spline::SetPoint(int index, const SplinePoint& p) {
  if (index < 0 || index >= pointCount()) return;
  points_[static_cast<size_t>(index)] = p;
  Changed();
}

void Spline::AddPoint(const SplinePoint& p) {
  points_.push_back(p);
  Changed();
}

// Four points give 3 segments when open and 4 when closed; fewer than two points give none, closed
// or not.
int Spline::segmentCount() const {
  int n = pointCount();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// Wraps an index onto the points. Adding n is needed because % keeps the sign of a negative index:
// with 4 points, -1 gives -1 + 4 = 3. There must be at least one point, or the modulo divides by
// zero.
const Vector3& Spline::P(int i) const {
  int n = pointCount();
  i = ((i % n) + n) % n;
  return points_[static_cast<size_t>(i)].position;
}

void Spline::Locate(double percent, int& segment, float& t) const {
  int segs = segmentCount();
  percent = std::clamp(percent, 0.0, 1.0);
  double u = percent * segs;
  segment = std::min(static_cast<int>(std::floor(u)), segs - 1);
  t = static_cast<float>(u - segment);
}

void Spline::CatmullRomPoints(int s, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const {
  const int n = pointCount();
  p1 = P(s);
  p2 = P(s + 1);
  if (closed_) {
    p0 = P(s - 1);
    p3 = P(s + 2);
    return;
  }
  // Open ends: mirror the neighbour so the curve leaves the end point straight.
  p0 = s > 0 ? P(s - 1) : p1 * 2.0f - p2;
  // With p1 at x = 0 and p2 at x = 1, the mirrored p3 lies at x = 2, so the slope at the end, (p3
  // - p1) / 2, equals p2 - p1.
  p3 = s + 2 < n ? P(s + 2) : p2 * 2.0f - p1;
}

Vector3 Spline::SegmentPosition(int s, float t) const {
  switch (type_) {
    case Type::Linear:
      return Vector3::LerpUnclamped(P(s), P(s + 1), t);
    case Type::Bezier: {
      const SplinePoint& a = points_[static_cast<size_t>(s)];
      const SplinePoint& b = points_[static_cast<size_t>((s + 1) % pointCount())];
      float u = 1.0f - t;
      return a.position * (u * u * u) + a.tangent2 * (3.0f * u * u * t) + b.tangent * (3.0f * u * t * t) +
             b.position * (t * t * t);
    }
    case Type::CatmullRom:
      break;
  }
  Vector3 p0, p1, p2, p3;
  CatmullRomPoints(s, p0, p1, p2, p3);
  float t2 = t * t, t3 = t2 * t;
  // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments meet at their shared
  // point.
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// The slope is per unit of t within the segment, not per percent; Project() multiplies it by the
// segment count to convert.
Vector3 Spline::SegmentDerivative(int s, float t) const {
  switch (type_) {
    case Type::Linear:
      return P(s + 1) - P(s);
    case Type::Bezier: {
      const SplinePoint& a = points_[static_cast<size_t>(s)];
      const SplinePoint& b = points_[static_cast<size_t>((s + 1) % pointCount())];
      float u = 1.0f - t;
      return (a.tangent2 - a.position) * (3.0f * u * u) + (b.tangent - a.tangent2) * (6.0f * u * t) +
             (b.position - b.tangent) * (3.0f * t * t);
    }
    case Type::CatmullRom:
      break;
  }
  Vector3 p0, p1, p2, p3;
  CatmullRomPoints(s, p0, p1, p2, p3);
  return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * t) +
          (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * (3.0f * t * t)) *
         0.5f;
}

Vector3 Spline::EvaluatePosition(double percent) const {
  if (points_.empty()) return Vector3::zero();
  if (segmentCount() == 0) return points_.front().position;
  int s;
  float t;
  Locate(percent, s, t);
  return SegmentPosition(s, t);
}

Vector3 Spline::EvaluateTangent(double percent) const {
  if (segmentCount() == 0) return Vector3::forward();
  int s;
  float t;
  Locate(percent, s, t);
  Vector3 d = SegmentDerivative(s, t);
  // Bezier handles lying on their own point make the derivative zero at segment ends, so straight
  // Bezier segments come through here too.
  if (d.sqrMagnitude() < 1e-12f) {
    // A cusp or a doubled point: look a little further along instead.
    const double eps = 1e-3;
    Vector3 a = EvaluatePosition(std::max(0.0, percent - eps));
    Vector3 b = EvaluatePosition(std::min(1.0, percent + eps));
    d = b - a;
  }
  Vector3 n = d.normalized();
  return n.sqrMagnitude() > 0 ? n : Vector3::forward();
}

SplineSample Spline::Evaluate(double percent) const {
  SplineSample s;
  s.percent = std::clamp(percent, 0.0, 1.0);
  s.position = EvaluatePosition(s.percent);
  s.forward = EvaluateTangent(s.percent);
  Vector3 up = Vector3::up();
  // Close to vertical the cross product with world up shrinks toward zero, so another reference
  // axis takes over within about 2.6 degrees.
  if (std::fabs(Vector3::Dot(up, s.forward)) > 0.999f) up = Vector3::back();
  Vector3 right = Vector3::Cross(up, s.forward).normalized();
  s.up = Vector3::Cross(s.forward, right).normalized();
  return s;
}

void Spline::BuildTable() const {
  if (tableValid_) return;
  tableValid_ = true;
  tablePercent_.clear();
  tableDistance_.clear();
  tablePosition_.clear();
  const int segs = segmentCount();
  // One extra sample closes the last interval: 3 segments at rate 16 give 49. Without segments
  // there is a single entry, which the n < 2 checks of the table's readers catch.
  const int count = segs == 0 ? 1 : segs * sampleRate_ + 1;
  tablePercent_.reserve(static_cast<size_t>(count));
  tableDistance_.reserve(static_cast<size_t>(count));
  tablePosition_.reserve(static_cast<size_t>(count));
  double total = 0;
  for (int i = 0; i < count; ++i) {
    double p = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    Vector3 pos = EvaluatePosition(p);
    if (i > 0) total += Vector3::Distance(tablePosition_.back(), pos);
    tablePercent_.push_back(p);
    tableDistance_.push_back(total);
    tablePosition_.push_back(pos);
  }
}

float Spline::DistanceAtPercent(double percent) const {
  BuildTable();
  const size_t n = tablePercent_.size();
  if (n < 2) return 0.0f;
  double u = std::clamp(percent, 0.0, 1.0) * static_cast<double>(n - 1);
  // Percents are evenly spaced, so the index is computed, not searched. Holding it to n - 2 keeps
  // i + 1 valid: at percent 1 with 49 samples, u = 48 becomes i = 47 with f = 1.
  size_t i = std::min(static_cast<size_t>(u), n - 2);
  double f = u - static_cast<double>(i);
  return static_cast<float>(tableDistance_[i] + (tableDistance_[i + 1] - tableDistance_[i]) * f);
}

// Inverts the table by binary search, which works because the summed distances never decrease.
// With distances 0, 2, 5 at percents 0, 0.5, 1, a distance of 3.5 lies halfway through the second
// interval and yields 0.75.
double Spline::PercentAtDistance(float distance) const {
  BuildTable();
  const size_t n = tableDistance_.size();
  if (n < 2) return 0.0;
  double d = distance;
  if (d <= 0) return 0.0;
  if (d >= tableDistance_.back()) return 1.0;
  // First sample at or beyond d.
  size_t hi =
      static_cast<size_t>(std::lower_bound(tableDistance_.begin(), tableDistance_.end(), d) - tableDistance_.begin());
  if (hi == 0) return 0.0;
  size_t lo = hi - 1;
  double span = tableDistance_[hi] - tableDistance_[lo];
  double f = span > 0 ? (d - tableDistance_[lo]) / span : 0.0;
  return tablePercent_[lo] + (tablePercent_[hi] - tablePercent_[lo]) * f;
}

float Spline::CalculateLength(double from, double to) const {
  return std::fabs(DistanceAtPercent(to) - DistanceAtPercent(from));
}

SplineSample Spline::EvaluateAtDistance(float distance) const { return Evaluate(PercentAtDistance(distance)); }

// Stops at the ends on closed splines too; SplineFollower does its own wrapping.
double Spline::Travel(double start, float distance) const {
  return PercentAtDistance(DistanceAtPercent(start) + distance);
}

double Spline::Project(const Vector3& point) const {
  BuildTable();
  const size_t n = tablePosition_.size();
  if (n < 2) return 0.0;
  size_t best = 0;
  float bestD = Vector3::SqrDistance(point, tablePosition_[0]);
  for (size_t i = 1; i < n; ++i) {
    float d = Vector3::SqrDistance(point, tablePosition_[i]);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  // Refine between the neighbouring samples; the distance is close to
  // unimodal there for any reasonably sampled curve.
  double lo = tablePercent_[best > 0 ? best - 1 : 0];
  double hi = tablePercent_[std::min(best + 1, n - 1)];
  // Each pass keeps two thirds of the interval, so 30 passes shrink it to about 5 millionths of
  // its width.
  for (int it = 0; it < 30; ++it) {
    double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
    if (Vector3::SqrDistance(point, EvaluatePosition(m1)) < Vector3::SqrDistance(point, EvaluatePosition(m2)))
      hi = m2;
    else
      lo = m1;
  }
  // Squared distances lose precision near the minimum; a few Newton steps on
  // the foot-point condition (point - P) . P' = 0 finish the job.
  const double first = tablePercent_[best > 0 ? best - 1 : 0];
  const double last = tablePercent_[std::min(best + 1, n - 1)];
  double p = (lo + hi) * 0.5;
  for (int it = 0; it < 3; ++it) {
    int seg;
    float t;
    Locate(p, seg, t);
    Vector3 d = SegmentDerivative(seg, t) * static_cast<float>(segmentCount());
    float dd = Vector3::Dot(d, d);
    if (dd < 1e-12f) break;
    double next = p + Vector3::Dot(point - EvaluatePosition(p), d) / dd;
    // Staying between the neighbouring samples stops a step from jumping to another part of the
    // curve.
    next = std::clamp(next, first, last);
    if (Vector3::SqrDistance(point, EvaluatePosition(next)) > Vector3::SqrDistance(point, EvaluatePosition(p)) + 1e-6f)
      break;
    p = next;
  }
  return p;
}

}  // namespace packages::spline
