/*
 * Offers a seat to the player's Sit component on entry and takes it back on exit. While Sit is
 * active neither handler changes the offer.
 */
#include "places/SitTrigger.h"

#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

SitObject* SitTrigger::Seat() {
  if (!Sitobj) Sitobj = GetComponentInParent<SitObject>();
  return Sitobj.get();
}

void SitTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  Inside = other->gameObject();
  auto* seat = Seat();
  auto* sit = other->gameObject()->GetComponent<Sit>();
  if (!seat || !sit || sit->IsActive()) return;
  seat->SitEventInstantON = SitEventInstant;
  sit->SetSitObject(seat);
}

void SitTrigger::OnTriggerExit(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (Inside.get() == other->gameObject()) Inside.reset();
  auto* seat = Seat();
  auto* sit = other->gameObject()->GetComponent<Sit>();
  if (!seat || !sit || sit->IsActive()) return;
  // Withdraws only this seat: if the body entered seat B's volume before leaving seat A's, B stays
  // on offer.
  if (sit->m_SitEventObject.get() == seat) sit->SetSitObject(nullptr);
  seat->SitEventInstantON = false;
}

}  // namespace game
