/*
 * Registers a joint with the physics world while it is enabled; templates stay out, and
 * destruction removes a remaining record.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint::~Joint() {
  if (record_) PhysicsWorld::Get().Unregister(this);
}

void Joint::OnEnable() {
  if (gameObject()->isTemplate()) return;
  PhysicsWorld::Get().Register(this);
}

void Joint::OnDisable() { PhysicsWorld::Get().Unregister(this); }

}  // namespace engine
