/*
 * Two pool volumes that act on a character at the moment it enters: one ends an active swim
 * ability, the other raises a sunken body. Both look up the parents for the controller, since the
 * collider may sit on a child.
 */
#include "places/PoolTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Swim.h"

namespace game {

using packages::controller::RigidbodyCharacterController;

void SwimUnActive::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Character 1")) return;
  auto* cc = other->gameObject()->GetComponentInParent<RigidbodyCharacterController>();
  auto* swim = cc ? cc->GetAbility<packages::controller::Swim>() : nullptr;
  if (swim && swim->enabled() && swim->IsActive()) cc->TryStopAbility(swim, true);
}

void PoolTransformUp::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  engine::GameObject* go = other->gameObject();
  if (!go->CompareTag("Character 1") && !go->CompareTag("Enemy")) return;
  auto* cc = go->GetComponentInParent<RigidbodyCharacterController>();
  engine::Transform* body = cc ? cc->transform() : go->transform();
  engine::Vector3 at = body->position();
  // Lifts only: with py at 1.919, a body at 1.2 is set to 1.919 while one at 2.5 stays put. x and
  // z are kept.
  if (at.y >= py) return;
  at.y = py;
  if (cc)
    cc->SetPosition(at);
  else
    body->SetPosition(at);
}

}  // namespace game
