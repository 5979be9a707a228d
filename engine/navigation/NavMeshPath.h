/*
 * Carries the result of a path search: the corner points and whether they reach the target.
 */
#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path as corner points from start to end.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  // Writes at most capacity corners and returns how many: 5 corners with capacity 3 give 3, and a
  // capacity of 0 or less gives 0.
  int GetCornersNonAlloc(Vector3* results, int capacity) const {
    int n = 0;
    for (; n < capacity && n < static_cast<int>(corners.size()); ++n) results[n] = corners[static_cast<size_t>(n)];
    return n;
  }
};

}  // namespace engine
