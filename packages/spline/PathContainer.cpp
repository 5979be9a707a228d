/*
 * Answers spline queries in world space from a transformed copy of the local spline, rebuilt by
 * the first query after the curve or the transform has changed. Every query goes through World, so
 * the copy is never updated by hand. Separately, a registry of handles, filled in Awake and
 * emptied in OnDestroy, serves lookup by object name.
 */
#include "packages/spline/PathContainer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace packages::spline {
namespace {
// A function-local static is built on first use, so it exists no matter which container wakes
// first.
std::vector<engine::Handle<PathContainer>>& Registry() {
  static std::vector<engine::Handle<PathContainer>> r;
  return r;
}
}  // namespace

void PathContainer::Awake() {
  auto& r = Registry();
  // Drops handles whose container is gone. The remaining ones keep their order, which Find relies
  // on.
  r.erase(std::remove_if(r.begin(), r.end(), [](const engine::Handle<PathContainer>& h) { return !h; }), r.end());
  r.emplace_back(this);
}

void PathContainer::OnDestroy() {
  auto& r = Registry();
  r.erase(std::remove_if(r.begin(), r.end(),
                         [this](const engine::Handle<PathContainer>& h) { return !h || h.get() == this; }),
          r.end());
}

PathContainer* PathContainer::Find(const std::string& name) {
  for (auto& h : Registry()) {
    PathContainer* p = h.get();
    // Compares the object's current name, so renaming takes effect at once. Among equal names the
    // container that woke first wins.
    if (p && p->gameObject() && p->gameObject()->name == name) return p;
  }
  return nullptr;
}

void PathContainer::SetPointsFromChildren() {
  std::vector<SplinePoint> pts;
  // Only the children's positions count, not their rotation or scale. The list replaces all
  // existing points, so no children means an empty list.
  for (engine::Transform* c : transform()->children()) pts.emplace_back(c->localPosition());
  spline.SetPoints(pts);
}

// Although const, this writes the mutable cache, so one container must not be queried from two
// threads at once. The returned reference is to that cache, and a later query may rebuild what it
// refers to.
const Spline& PathContainer::World() const {
  engine::Transform* t = transform();
  // Copies made by Instantiate carry the source's cache: the owner check drops it.
  if (worldOwner_ != this || worldVersion_ != spline.version() || worldStamp_ != t->changeStamp()) {
    worldOwner_ = this;
    worldVersion_ = spline.version();
    worldStamp_ = t->changeStamp();
    // Starts from a new spline, so type, closed flag and sample rate all have to be carried over
    // along with the points.
    world_ = Spline(spline.type(), spline.isClosed());
    world_.SetSampleRate(spline.sampleRate());
    std::vector<SplinePoint> pts;
    pts.reserve(spline.points().size());
    // Tangents go through TransformPoint like the position, because they are handled as points in
    // the object's space. An offset would have to leave out the translation.
    for (const SplinePoint& p : spline.points())
      pts.emplace_back(t->TransformPoint(p.position), t->TransformPoint(p.tangent), t->TransformPoint(p.tangent2));
    world_.SetPoints(pts);
  }
  return world_;
}

// Distances and lengths below are measured on the transformed curve, so the object's scale counts:
// a path 5 units long locally, on an object scaled uniformly by 2, has length 10.
SplineSample PathContainer::Evaluate(double percent) const { return World().Evaluate(percent); }
engine::Vector3 PathContainer::EvaluatePosition(double percent) const { return World().EvaluatePosition(percent); }
SplineSample PathContainer::EvaluateAtDistance(float distance) const { return World().EvaluateAtDistance(distance); }
float PathContainer::CalculateLength() const { return World().CalculateLength(); }
float PathContainer::DistanceAtPercent(double percent) const { return World().DistanceAtPercent(percent); }
double PathContainer::PercentAtDistance(float distance) const { return World().PercentAtDistance(distance); }
double PathContainer::Travel(double start, float distance) const { return World().Travel(start, distance); }
double PathContainer::Project(const engine::Vector3& worldPoint) const { return World().Project(worldPoint); }

}  // namespace packages::spline
