/*
 * Registers the obstacle with the NavMesh while it is enabled and computes the world-space box
 * that carving cuts out. UpdateCarving calls WorldBox and compares its corners with those last
 * carved.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
  // Skips NavMesh::Get() for an obstacle that isn't registered, such as a template.
  if (registered_) NavMesh::Get().Unregister(this);
}

void NavMeshObstacle::OnEnable() {
  if (gameObject()->isTemplate()) return;
  NavMesh::Get().Register(this);
}

void NavMeshObstacle::OnDisable() { NavMesh::Get().Unregister(this); }

NavMeshCarveBox NavMeshObstacle::WorldBox() const {
  NavMeshCarveBox box;
  const Matrix4x4& m = transform()->localToWorldMatrix();
  const Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the signs: 5 is binary 101, so +x, -y, +z. The fixed order lets
    // UpdateCarving compare corner i with corner i.
    const Vector3 local = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    box.corners[i] = MultiplyPoint(m, local);
  }
  box.boundsMin = box.boundsMax = box.corners[0];
  for (const Vector3& c : box.corners) {
    box.boundsMin = Vector3::Min(box.boundsMin, c);
    box.boundsMax = Vector3::Max(box.boundsMax, c);
  }
  return box;
}

}  // namespace engine
