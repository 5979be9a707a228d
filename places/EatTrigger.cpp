#include "places/EatTrigger.h"

#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void EatTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!gameObject()->activeInHierarchy()) return;
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  // The player's GenericAction kind, StopOnSitEnd, the DisableObject hand-over and, for a
  // seated spot, the seat above as the Sit target join with the desk and table actions.
}

void EatTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  // The kind and the prop are cleared; a seated spot switches its own collider off.
}

}  // namespace game
