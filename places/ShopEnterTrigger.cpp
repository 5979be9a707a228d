/*
 * Keeps one flag: a Player-tagged collider sets it on entering and clears it on leaving; other
 * colliders change nothing.
 */
#include "places/ShopEnterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void ShopEnterTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag("Player")) Enter = true;
}

void ShopEnterTrigger::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag("Player")) Enter = false;
}

}  // namespace game
