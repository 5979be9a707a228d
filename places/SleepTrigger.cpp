/*
 * Puts the bed on the player's Sleep component on entry and removes it on exit, unless Sleep is
 * active at that moment.
 */
#include "places/SleepTrigger.h"

#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void SleepTrigger::Awake() {
  // A handle already set is kept; the parent search only fills an empty one.
  if (!m_SleepObject) m_SleepObject = GetComponentInParent<SleepObject>();
}

void SleepTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  SleepObject* bed = m_SleepObject.get();
  auto* sleep = other->gameObject()->GetComponent<Sleep>();
  if (bed && sleep && !sleep->IsActive()) sleep->SetSleepObject(bed);
}

void SleepTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  SleepObject* bed = m_SleepObject.get();
  auto* sleep = other->gameObject()->GetComponent<Sleep>();
  // The bed is compared first, so leaving this volume does not cancel an offer made by another
  // bed.
  if (bed && sleep && !sleep->IsActive() && sleep->m_SleepEventObject.get() == bed) sleep->SetSleepObject(nullptr);
}

}  // namespace game
