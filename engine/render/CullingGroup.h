#pragma once
// Visibility and distance bands for a set of spheres, evaluated once a frame
// after the renderers. A sphere is visible when it meets the target camera's
// frustum (within the far clip); with no live, enabled target camera every
// sphere counts as hidden. Its band is the index of the first band limit its
// distance is under (the count of limits beyond the last one), the distance
// running from the reference point to the sphere's surface. onStateChanged is
// called for each sphere whose visibility or band changed, and for every
// sphere at its first evaluation.
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Transform;

struct BoundingSphere {
  Vector3 position;
  float radius = 0.0f;
  BoundingSphere() = default;
  BoundingSphere(const Vector3& p, float r) : position(p), radius(r) {}
};

struct CullingGroupEvent {
  int index = 0;
  bool isVisible = false;
  bool wasVisible = false;
  bool hasBecomeVisible = false;
  bool hasBecomeInvisible = false;
  int currentDistance = 0;
  int previousDistance = 0;
};

class CullingGroup {
 public:
  CullingGroup();
  explicit CullingGroup(Camera* target);
  ~CullingGroup();
  CullingGroup(const CullingGroup&) = delete;
  CullingGroup& operator=(const CullingGroup&) = delete;

  Handle<Camera> targetCamera;
  bool enabled = true;
  std::function<void(const CullingGroupEvent&)> onStateChanged;

  // The group keeps its own copy; the count becomes the array's size.
  void SetBoundingSpheres(std::span<const BoundingSphere> spheres);
  // The spheres, to move in place each frame. Shrinking the array leaves the
  // count where it was, but only the spheres still in it are evaluated.
  std::vector<BoundingSphere>& boundingSpheres() { return spheres_; }
  // Uses only the first `count` spheres (at most the array's size).
  void SetBoundingSphereCount(int count);
  int boundingSphereCount() const { return count_; }

  void SetDistanceReferencePoint(const Vector3& point);
  // Read at each evaluation; a destroyed transform leaves its last position.
  void SetDistanceReferencePoint(Transform* t);
  void SetBoundingDistances(std::span<const float> limits);
  void SetBoundingDistances(std::initializer_list<float> limits) {
    SetBoundingDistances(std::span<const float>(limits.begin(), limits.size()));
  }

  bool IsVisible(int index) const;
  int GetDistance(int index) const;
  // Indices of spheres in the given state.
  int QueryIndices(bool visible, std::vector<int>& result) const;

  // Stops evaluation and drops the spheres and the callback.
  void Dispose();
  bool disposed() const { return disposed_; }

  // Runs one evaluation now (the frame does this after the renderers).
  void Evaluate();

 private:
  struct SphereState {
    bool visible = false;
    int band = 0;
    bool reported = false;
  };
  bool CheckIndex(int index, const char* what) const;

  std::vector<BoundingSphere> spheres_;
  std::vector<SphereState> states_;
  std::vector<float> limits_;
  int count_ = 0;
  Vector3 referencePoint_;
  Handle<Transform> referenceTransform_;
  bool disposed_ = false;
  uint64_t id_ = 0;
};

}  // namespace engine
