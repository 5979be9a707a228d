/*
 * Checks tag and name together, because the Player tag alone would also admit a tagged object with
 * "Dummy" in its name.
 */
#include "places/PlaceTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game::placetriggers {

bool IsPlayerBody(const engine::Collider* other) {
  if (!other || other->isTrigger()) return false;
  const engine::GameObject* go = other->gameObject();
  return go->CompareTag("Player") && go->name.find("Dummy") == std::string::npos;
}

}  // namespace game::placetriggers
