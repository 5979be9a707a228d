#pragma once
// A box that keeps agents out. Carving cuts it out of the navmesh (the tiles it
// touches are rebuilt on the worker), so paths go around it; without carving
// agents are only pushed out of it and do not plan around it.
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
 public:
  NavMeshObstacle() = default;
  ~NavMeshObstacle() override;

  void OnEnable() override;
  void OnDisable() override;

  // Local space of the object; the Transform's scale applies.
  Vector3 center;
  Vector3 size{1, 1, 1};
  bool carving = false;
  // A carving box re-carves once it has moved this far.
  float carvingMoveThreshold = 0.1f;

  // The box's corners in world space now.
  NavMeshCarveBox WorldBox() const;

 private:
  friend class NavMesh;
  detail::Fresh<bool> registered_ = false;
  detail::Fresh<bool> carved_ = false;
  detail::Fresh<NavMeshCarveBox> carvedBox_;
  detail::Fresh<Vector3> carvedSize_;
  detail::Fresh<Vector3> carvedCenter_;
};

}  // namespace engine
