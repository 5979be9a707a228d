#pragma once
// Tells the navmesh build what the static colliders of this object (and, with
// applyToChildren, of its descendants) are. Unmarked colliders block.
#include "engine/core/Component.h"

namespace engine {

class NavMeshModifier : public Behaviour {
 public:
  // Upward faces are ground; false: the colliders block as obstacles.
  bool walkable = true;
  // Leave the colliders out of the build entirely.
  bool ignoreFromBuild = false;
  // Area index (0..15) of the ground.
  int area = 0;
  bool applyToChildren = true;
};

}  // namespace engine
