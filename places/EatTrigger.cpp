/*
 * Lends the player's idle GenericAction this spot's kind on entry and takes it back on exit.
 * DisableObject doubles as the mark of which spot made the current offer.
 */
#include "places/EatTrigger.h"

#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void EatTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!gameObject()->activeInHierarchy()) return;
  if (!placetriggers::IsPlayerBody(other)) return;
  // Recorded even when the action is busy and no offer is made.
  Inside = other->gameObject();
  auto* action = other->gameObject()->GetComponent<GenericAction>();
  if (!action || action->IsActive()) return;
  action->type = static_cast<GenericAction::Type>(type);
  action->StopOnSitEnd = true;
  action->DisableObject = gameObject();
  if (OnSit)
    if (auto* seat = GetComponentInParent<SitObject>())
      if (auto* sit = other->gameObject()->GetComponent<Sit>()) sit->SetSitObject(seat);
}

void EatTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  auto* action = other->gameObject()->GetComponent<GenericAction>();
  // An action already running keeps its kind, and an offer that another spot has since written
  // over this one is left alone.
  if (action && !action->IsActive() && action->DisableObject.get() == gameObject()) {
    action->type = GenericAction::Type::None;
    action->DisableObject.reset();
  }
  if (OnSit)
    if (auto* col = GetComponent<engine::Collider>()) col->SetEnabled(false);
}

}  // namespace game
