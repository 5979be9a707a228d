/*
 * Resolves the object and transform behind a contact or a ray hit, giving null when neither side
 * is set.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
  if (rigidbody) return rigidbody->gameObject();
  return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// Prefers the body, unlike gameObject() above: for a collider on a child of the body, the two name
// different objects.
Transform* RaycastHit::transform() const {
  if (rigidbody) return rigidbody->transform();
  return collider ? collider->transform() : nullptr;
}

}  // namespace engine
