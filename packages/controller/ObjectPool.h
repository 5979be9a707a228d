#pragma once
// Reuses objects made from the same template instead of destroying and making
// them again (decals, shells, effects, props). A returned object is deactivated
// and unparented; the next request for its template takes it back.
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace packages::controller {

class ObjectPool {
 public:
  // An active object made from `original`: a returned one when there is one,
  // else a new instance. Null (logged) when there is no template.
  static engine::GameObject* Instantiate(const engine::GameObject* original, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  // The same at the template's own pose.
  static engine::GameObject* Get(const engine::GameObject* original, engine::Transform* parent = nullptr);
  static engine::GameObject* Spawn(const engine::GameObject* original, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, engine::Transform* parent = nullptr) {
    return Instantiate(original, position, rotation, parent);
  }

  // Hands an object back for reuse. An object the pool did not make is destroyed.
  static void Return(engine::GameObject* instance);
  static void Destroy(engine::GameObject* instance) { Return(instance); }

  // Whether the pool made this object.
  static bool IsPooled(const engine::GameObject* instance);
  // Returned objects of this template waiting for reuse.
  static int AvailableCount(const engine::GameObject* original);
  // The template the instance was made from, or null.
  static engine::GameObject* OriginalOf(const engine::GameObject* instance);
};

}  // namespace packages::controller
