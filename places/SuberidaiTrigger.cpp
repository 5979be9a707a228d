/*
 * Starts a slide animation on the player, characters and enemies that touch the top, then drives
 * each body forward from the physics step. Entry places the body and records it in m_Riders;
 * FixedUpdate pushes every recorded body until it arrives, times out or leaves the slide state.
 * Riders are held by handle, so a body that disappears during a ride is simply dropped.
 */
#include "places/SuberidaiTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/Fly.h"
#include "packages/controller/GenericAnimeAbility.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace game {

using packages::controller::RigidbodyCharacterController;

namespace {

bool Sliding(RigidbodyCharacterController& cc) {
  auto* anime = cc.GetAbility<packages::controller::GenericAnimeAbility>();
  return anime && anime->IsActive() && anime->GetDestinationState(1) == SuberidaiTrigger::kSlideState;
}

}  // namespace

void SuberidaiTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  engine::GameObject* go = other->gameObject();
  const bool player = go->CompareTag("Player");
  if (!player && !go->CompareTag("Character 1") && !go->CompareTag("Enemy")) return;
  auto* cc = go->GetComponentInParent<RigidbodyCharacterController>();
  engine::Transform* start = StartTrm.get();
  if (!cc || !start) return;
  // Flying is stopped before the slide animation is requested.
  if (player)
    if (auto* fly = cc->GetAbility<packages::controller::Fly>(); fly && fly->IsActive()) cc->TryStopAbility(fly, true);
  cc->TryStartGenericAnime(kSlideState, kSlideState, false, true, false);
  cc->SetPosition(start->position());
  cc->SetRotation(engine::Quaternion::identity());
  if (auto* monitor = cc->gameObject()->GetComponentInChildren<packages::controller::AnimatorMonitor>(true))
    monitor->SetForwardInputValue(1.0f);
  if (auto* capsule = cc->CapsuleCollider()) capsule->sharedMaterial = cc->AirFrictionMaterial();
  // A body already riding keeps its entry and its elapsed time, so touching the top again does not
  // extend the time limit.
  for (const Rider& r : m_Riders)
    if (r.body.get() == cc) return;
  m_Riders.push_back({cc, 0});
}

bool SuberidaiTrigger::Arrived(const RigidbodyCharacterController& cc) const {
  engine::Transform* start = StartTrm.get();
  engine::Transform* end = EndTrm.get();
  // With either end unset the ride counts as finished, so it stops at the next physics step.
  if (!start || !end) return true;
  engine::Vector3 down = end->position() - start->position();
  down.y = 0;
  engine::Vector3 past = cc.transform()->position() - end->position();
  past.y = 0;
  // Height is ignored. With the start at z 10 and the end at z 0, a body at z 2 gives -20 and
  // rides on; at z -1 it gives 10 and has arrived.
  return engine::Vector3::Dot(past, down) >= 0;
}

void SuberidaiTrigger::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  for (Rider& r : m_Riders) {
    RigidbodyCharacterController* cc = r.body.get();
    if (!cc || !Sliding(*cc)) {
      r.body.reset();
      continue;
    }
    r.since += dt;
    if (Arrived(*cc) || r.since > kLongestRide) {
      // Off the slide: the body's own controls and grip come back.
      cc->TryStopGenericAnime();
      r.body.reset();
      continue;
    }
    // Down the slide on a frictionless seat, facing the way it runs.
    cc->Move(0, 1, engine::Quaternion::identity());
    if (auto* capsule = cc->CapsuleCollider()) capsule->sharedMaterial = cc->AirFrictionMaterial();
  }
  // Finished entries are only emptied inside the loop and erased here, because erasing there would
  // invalidate its iterators.
  m_Riders.erase(std::remove_if(m_Riders.begin(), m_Riders.end(), [](const Rider& r) { return !r.body; }),
                 m_Riders.end());
}

}  // namespace game
