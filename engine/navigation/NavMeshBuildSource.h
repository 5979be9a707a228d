#pragma once
// One piece of input geometry for the navmesh build. The build core only sees
// these, so it does not depend on how the scene stores its colliders.
#include <memory>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace engine {

enum class NavMeshBuildSourceShape { Box, Mesh };

enum class NavMeshSourceKind {
  // Upward faces (within the slope limit) become ground of `area`.
  Walkable,
  // Solid: blocks the ground it stands on, offers nothing to walk on.
  Obstacle,
};

struct NavMeshBuildSource {
  NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
  NavMeshSourceKind kind = NavMeshSourceKind::Walkable;
  // Area index 0..15 of the walkable faces (0 = "Walkable").
  int area = 0;
  // Local to world. A box is the unit cube scaled by `size` around the local origin.
  Matrix4x4 transform{1.0f};
  Vector3 size{1, 1, 1};
  // Mesh: local vertices and triangle indices (clockwise seen from the walkable side).
  std::shared_ptr<const std::vector<Vector3>> vertices;
  std::shared_ptr<const std::vector<int>> indices;

  static NavMeshBuildSource Box(const Matrix4x4& localToWorld, const Vector3& size,
                                NavMeshSourceKind kind = NavMeshSourceKind::Walkable, int area = 0) {
    NavMeshBuildSource s;
    s.transform = localToWorld;
    s.size = size;
    s.kind = kind;
    s.area = area;
    return s;
  }
};

}  // namespace engine
