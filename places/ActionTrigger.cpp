/*
 * Entering writes the spot's kind into the player's GenericAction and leaving takes it back, both
 * only while no action is active.
 */
#include "places/ActionTrigger.h"

#include "characters/GenericAction.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void ActionTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  auto* action = other->gameObject()->GetComponent<GenericAction>();
  if (action && !action->IsActive()) action->type = static_cast<GenericAction::Type>(atype);
}

void ActionTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  auto* action = other->gameObject()->GetComponent<GenericAction>();
  // Clears only its own kind, so a type written meanwhile by a spot of another kind survives.
  if (action && !action->IsActive() && action->type == static_cast<GenericAction::Type>(atype))
    action->type = GenericAction::Type::None;
}

}  // namespace game
