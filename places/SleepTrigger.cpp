#include "places/SleepTrigger.h"

#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void SleepTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  // The player's Sleep.SetSleepObject takes the bed once the sleeping ability exists.
}

void SleepTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  // Unless the player lies down: no bed handed over.
}

}  // namespace game
