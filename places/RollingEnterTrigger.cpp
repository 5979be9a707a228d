/*
 * Seats characters on a turning stage and spins it while someone is aboard. Entering parents the
 * body to the stage, gives it a place and enables the component; leaving undoes this, and the last
 * one off disables it again. The rider list and the place list run in parallel, so each change
 * must be made to both.
 */
#include "places/RollingEnterTrigger.h"

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace game {

using packages::controller::RigidbodyCharacterController;

// The places form a three by three grid with half a metre between neighbours, centre first. A
// number outside 0..8 gives the centre.
engine::Vector3 RollingEnterTrigger::Offset(int arrival) {
  static const engine::Vector3 kPlaces[RiderMax] = {{0, 0, 0},       {0.5f, 0, 0},  {0.5f, 0, 0.5f},
                                                    {0, 0, 0.5f},    {-0.5f, 0, 0}, {-0.5f, 0, -0.5f},
                                                    {0, 0, -0.5f},   {-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
  return arrival >= 0 && arrival < RiderMax ? kPlaces[arrival] : engine::Vector3::zero();
}

// Starts switched off, since nobody is aboard yet. The spin is seeded with the stage's own angles
// so the axes it does not turn keep their tilt.
void RollingEnterTrigger::Start() {
  SetEnabled(false);
  const engine::Vector3 e = transform()->localEulerAngles();
  spin.rtx = e.x;
  spin.rty = e.y;
  spin.rtz = e.z;
  if (!plus) spin.speed = -spin.speed;
}

// A place number is the lowest one free, not the rider count: with places 0, 1 and 2 taken, if the
// rider on 1 leaves, the next gets 1 and not the occupied 2.
void RollingEnterTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger() || cnt > 8) return;
  engine::GameObject* body = other->gameObject();
  if (!body->CompareTag("Character 1") && !body->CompareTag("Enemy")) return;
  auto* cc = body->GetComponent<RigidbodyCharacterController>();
  if (!cc) return;
  // A rider already aboard (a second collider of hers) keeps her place.
  for (const auto& h : rbccS)
    if (h.get() == cc) return;
  // The first place nobody aboard stands on: a rider who left frees hers.
  int place = 0;
  while (std::find(places_.begin(), places_.end(), place) != places_.end()) ++place;
  rbccS.emplace_back(cc);
  places_.push_back(place);
  body->transform()->SetParent(transform(), false);
  // Set after parenting, because the offset is measured from the stage.
  body->transform()->SetLocalPosition(Offset(place));
  cc->TryStartGenericAnime("RollingStage", "RollingStage", true, false, true);
  SetEnabled(true);
  ++cnt;
}

void RollingEnterTrigger::OnTriggerExit(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  engine::GameObject* body = other->gameObject();
  if (!body->CompareTag("Player") && !body->CompareTag("Character 1") && !body->CompareTag("Enemy")) return;
  for (auto it = rbccS.begin(); it != rbccS.end(); ++it) {
    RigidbodyCharacterController* cc = it->get();
    if (!cc || cc->gameObject() != body) continue;
    const CharacterStatus* st = body->GetComponent<CharacterStatus>();
    body->transform()->SetParent(st ? st->DefaultParent.get() : nullptr, true);
    cc->TryStopGenericAnime();
    // Goes before the erase from rbccS, which invalidates the iterator this index is computed
    // from.
    places_.erase(places_.begin() + (it - rbccS.begin()));
    rbccS.erase(it);
    --cnt;
    break;
  }
  if (cnt <= 0) {
    cnt = 0;
    SetEnabled(false);
  }
}

// KaitenJiku picks the axis that receives the running angle: 0 is x, 1 is y, 2 is z. The other two
// keep the angles from Start.
void RollingEnterTrigger::FixedUpdate() {
  spin.Step(engine::Time::fixedDeltaTime());
  if (KaitenJiku == 0) spin.rotatex = spin.Kaiten;
  if (KaitenJiku == 1) spin.rotatey = spin.Kaiten;
  if (KaitenJiku == 2) spin.rotatez = spin.Kaiten;
  if (spin.Local)
    transform()->SetLocalRotation(spin.Rotation());
  else
    transform()->SetRotation(spin.Rotation());
}

}  // namespace game
