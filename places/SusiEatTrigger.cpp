/*
 * Sets up the player's GenericAction for eating while the plate object is active, and withdraws
 * that offer on exit.
 */
#include "places/SusiEatTrigger.h"

#include "characters/GenericAction.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void SusiEatTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other) || !SushiObj || !SushiObj->activeInHierarchy()) return;
  auto* action = other->gameObject()->GetComponent<GenericAction>();
  if (!action || action->IsActive()) return;
  action->type = static_cast<GenericAction::Type>(EatSushi);
  action->StopOnSitEnd = true;
  // The action receives the plate object itself, so it acts on this plate.
  action->DisableObject = SushiObj;
}

void SusiEatTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  auto* action = other->gameObject()->GetComponent<GenericAction>();
  // An action in progress, or an offer of another kind, is left alone.
  if (action && !action->IsActive() && action->type == static_cast<GenericAction::Type>(EatSushi))
    action->type = GenericAction::Type::None;
}

}  // namespace game
