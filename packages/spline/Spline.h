#pragma once
// A curve through control points, evaluated by percent (0..1 over the curve's
// parameter) or by distance along it. Lengths come from a table of samples
// that is rebuilt after any change, so percent -> distance -> percent returns
// where it started.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "packages/spline/SplinePoint.h"
#include "packages/spline/SplineSample.h"

namespace packages::spline {

class Spline {
 public:
  enum class Type {
    CatmullRom,  // passes through every point
    Bezier,      // cubic segments shaped by the points' handles
    Linear,      // straight lines between the points
  };

  Spline() = default;
  explicit Spline(Type type, bool closed = false) : type_(type), closed_(closed) {}

  Type type() const { return type_; }
  void SetType(Type t);
  // A closed spline runs from the last point back to the first.
  bool isClosed() const { return closed_; }
  void SetClosed(bool closed);
  // Length-table samples per segment (at least 1).
  int sampleRate() const { return sampleRate_; }
  void SetSampleRate(int rate);

  const std::vector<SplinePoint>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  void SetPoints(const std::vector<SplinePoint>& pts);
  void SetPoints(const std::vector<engine::Vector3>& positions);
  void SetPoint(int index, const SplinePoint& p);
  void AddPoint(const SplinePoint& p);
  // Increases with every change (points, type, closing).
  uint64_t version() const { return version_; }
  int segmentCount() const;

  engine::Vector3 EvaluatePosition(double percent) const;
  // Unit direction at percent (forward when the spline has no length there).
  engine::Vector3 EvaluateTangent(double percent) const;
  SplineSample Evaluate(double percent) const;
  SplineSample EvaluateAtDistance(float distance) const;

  float CalculateLength(double from = 0.0, double to = 1.0) const;
  float DistanceAtPercent(double percent) const;
  // Percent where `distance` from the start is reached; clamped to the ends.
  double PercentAtDistance(float distance) const;
  // Percent after going `distance` from `start` (negative: backward), clamped to the ends.
  double Travel(double start, float distance) const;
  // Percent of the point of the spline nearest to `point`.
  double Project(const engine::Vector3& point) const;

 private:
  // Maps a percent onto a segment and the parameter within it.
  void Locate(double percent, int& segment, float& t) const;
  engine::Vector3 SegmentPosition(int segment, float t) const;
  engine::Vector3 SegmentDerivative(int segment, float t) const;
  const engine::Vector3& P(int i) const;
  void CatmullRomPoints(int segment, engine::Vector3& p0, engine::Vector3& p1, engine::Vector3& p2,
                        engine::Vector3& p3) const;
  void Changed();
  void BuildTable() const;

  Type type_ = Type::CatmullRom;
  bool closed_ = false;
  int sampleRate_ = 16;
  std::vector<SplinePoint> points_;
  uint64_t version_ = 1;

  mutable bool tableValid_ = false;
  mutable std::vector<double> tablePercent_;
  mutable std::vector<double> tableDistance_;
  mutable std::vector<engine::Vector3> tablePosition_;
};

}  // namespace packages::spline
