#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine {

// Result of a navmesh query.
struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = Mathf::Infinity;
  int mask = 0;  // area bit of the polygon
  bool hit = false;
};

}  // namespace engine
