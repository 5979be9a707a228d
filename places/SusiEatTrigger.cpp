#include "places/SusiEatTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void SusiEatTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other) || !SushiObj || !SushiObj->activeInHierarchy()) return;
  // The player's GenericAction kind EatSushi, StopOnSitEnd and the sushi as its
  // DisableObject join with the desk and table actions.
}

void SusiEatTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  // The kind goes back to None.
}

}  // namespace game
