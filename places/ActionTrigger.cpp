#include "places/ActionTrigger.h"

#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void ActionTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  // PENDING(GenericAction): the player's GenericAction kind becomes ActionType.
}

void ActionTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  // The kind goes back to None.
}

}  // namespace game
