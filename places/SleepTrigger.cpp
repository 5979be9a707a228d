#include "places/SleepTrigger.h"

#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void SleepTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  // PENDING(Sleep): the player's Sleep.SetSleepObject takes the bed.
}

void SleepTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  // Unless the player lies down: no bed handed over.
}

}  // namespace game
