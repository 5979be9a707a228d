#include "places/SitTrigger.h"

#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void SitTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  // PENDING(SitObject): the seat's SitEventInstantON and the player's
  // Sit.SetSitObject take the seat.
}

void SitTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  // Unless the player sits: no seat handed over, SitEventInstantON cleared.
}

}  // namespace game
