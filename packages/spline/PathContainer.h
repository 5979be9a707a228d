#pragma once
// A spline placed in the scene: its points are in this object's local space,
// and every query here answers in world space, following the object as it moves.
#include <string>

#include "engine/core/Component.h"
#include "packages/spline/Spline.h"

namespace packages::spline {

class PathContainer : public engine::Behaviour {
 public:
  // The curve in local space.
  Spline spline;

  // The points become the child transforms' local positions, in child order
  // (waypoints laid out as children of the path object).
  void SetPointsFromChildren();

  SplineSample Evaluate(double percent) const;
  engine::Vector3 EvaluatePosition(double percent) const;
  SplineSample EvaluateAtDistance(float distance) const;
  float CalculateLength() const;
  float DistanceAtPercent(double percent) const;
  double PercentAtDistance(float distance) const;
  double Travel(double start, float distance) const;
  double Project(const engine::Vector3& worldPoint) const;
  bool isClosed() const { return spline.isClosed(); }
  bool IsValid() const { return spline.pointCount() > 0; }

  // A path by its object's name (the first one created), or null.
  static PathContainer* Find(const std::string& name);

  void Awake() override;
  void OnDestroy() override;

 private:
  const Spline& World() const;

  mutable Spline world_;
  mutable uint64_t worldVersion_ = 0;
  mutable uint64_t worldStamp_ = 0;
  mutable const void* worldOwner_ = nullptr;
};

}  // namespace packages::spline
