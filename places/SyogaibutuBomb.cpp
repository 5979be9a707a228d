/*
 * Runs a bomb from throw to blast. Throw lights the fuse, Update burns it down, and Blast pushes
 * or damages what lies within the radius, then retires the bomb to its pool or deactivates it. The
 * fuse value doubles as the lit flag, so a bomb that was never thrown stays idle.
 */
#include "places/SyogaibutuBomb.h"

#include <algorithm>
#include <set>

#include "characters/SegwayRide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/DamageVisualization.h"
#include "packages/controller/Health.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "vehicles/SegwayController.h"

namespace game {

namespace pc = packages::controller;

void SyogaibutuBomb::Throw(const engine::Vector3& force, const engine::Vector3& torque, engine::GameObject* originator) {
  m_Originator = originator;
  Fuse = kFuse;
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    // A kinematic body ignores forces, so this must come before the impulses.
    rb->SetIsKinematic(false);
    rb->AddForce(force, engine::ForceMode::Impulse);
    rb->AddTorque(torque, engine::ForceMode::Impulse);
  }
}

void SyogaibutuBomb::Update() {
  if (Fuse <= 0) return;
  Fuse -= engine::Time::deltaTime();
  if (Fuse <= 0) Blast();
}

void SyogaibutuBomb::Blast() {
  // Zeroed so that a direct call also puts the fuse out and Update cannot blast again.
  Fuse = 0;
  const engine::Vector3 at = transform()->position();
  std::set<const void*> done;  // each body once, whatever number of colliders it has
  for (engine::Collider* col : engine::Physics::OverlapSphere(at, kRadius)) {
    if (col->isTrigger() || col->gameObject() == gameObject()) continue;
    if (auto* segway = col->GetComponentInParent<SegwayController>();
        segway && segway->enabled() && segway->gameObject()->CompareTag("Segway"))
        if (engine::GameObject* rider = segway->RidingCharacter.get())
          if (auto* cc = rider->GetComponent<pc::RigidbodyCharacterController>()) {
            // The rider's abilities are stopped before this collider's damage and push are worked
            // out.
            if (auto* dv = cc->GetAbility<pc::DamageVisualization>()) dv->StopAbility(true);
            if (auto* ride = cc->GetAbility<SegwayRide>()) ride->StopAbility(true);
          }
    engine::Vector3 away = col->transform()->position() - at;
    const float d = away.magnitude();
    // At the very centre there is no direction to normalise, so the push goes straight up.
    away = d > 1e-4f ? away / d : engine::Vector3::up();
    // The push falls off linearly: at distance 1.5 it is 8 * (1 - 1.5 / 3) = 4 by default. A large
    // collider can overlap while its origin lies beyond the radius, hence the clamp at 0.
    const engine::Vector3 push = away * (m_Force * std::max(0.0f, 1.0f - d / kRadius));
    // A body with Health gets its push through Damage; the direct impulse is for loose rigidbodies
    // without it.
    if (pc::Health* health = col->GetComponentInParent<pc::Health>()) {
      if (!done.insert(health).second) continue;
      if (health->currentHealth() > 0) health->Damage(m_Damage, at, push, kRadius, m_Originator.get(), col->gameObject());
    } else if (engine::Rigidbody* rb = col->GetComponentInParent<engine::Rigidbody>(); rb && !rb->isKinematic()) {
      if (done.insert(rb).second) rb->AddForce(push, engine::ForceMode::Impulse);
    }
  }
  if (pc::ObjectPool::IsPooled(gameObject()))
    pc::ObjectPool::Return(gameObject());
  else
    gameObject()->SetActive(false);
}

}  // namespace game
