#pragma once
// Bullet holes and marks. Decals come from the object pool; beyond the limit the
// oldest one goes back to the pool for the new one.
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace packages::controller {

class DecalManager {
 public:
  // A decal made from the template at the pose, under `parent` (the hit object)
  // when given. Null (logged) without a template.
  static engine::GameObject* Spawn(const engine::GameObject* decal, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, engine::Transform* parent = nullptr);

  static int maxDecals();
  static void SetMaxDecals(int count);
  // Decals in the world now.
  static int count();
  // Returns every decal to the pool.
  static void Clear();
};

}  // namespace packages::controller
