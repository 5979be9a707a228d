/*
 * Turns trigger contacts into calls on the controller that owns the colliding body. An entry
 * resolves the collider to its controller, splashes, clears the way for the swim ability,
 * registers this volume with it and starts it, and finally updates the fog. An exit only takes the
 * volume off the swim's list.
 */
#include "packages/controller/Water.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/ShortClimb.h"
#include "packages/controller/Swim.h"
#include "packages/controller/UnderwaterEffect.h"

namespace packages::controller {

RigidbodyCharacterController* Water::FindController(engine::Collider* other) {
  if (!other) return nullptr;
  // The rigidbody's hierarchy is tried first. The collider's own parents are the fallback when
  // there is no rigidbody or no controller above it.
  if (engine::Rigidbody* rb = other->attachedRigidbody())
    if (auto* c = rb->GetComponentInParent<RigidbodyCharacterController>(true)) return c;
  return other->GetComponentInParent<RigidbodyCharacterController>(true);
}

void Water::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  RigidbodyCharacterController* controller = FindController(other);
  if (!controller) return;
  Swim* swim = controller->GetAbility<Swim>();
  // A body without a swim ability gets no splash either, unless the volume is splash-only, where
  // the ability is not needed.
  if (!DontSwim && !swim) return;

  if (ShouldSplash(other)) {
    PlaySplashSound(other);
    engine::Rigidbody* rb = other->attachedRigidbody();
    engine::ParticleSystem* splash = m_EntrySplash.get();
    // Taking the absolute value lets the threshold be entered with either sign: with 2 or -2, a
    // body falling at 3 m/s plays the effect and one falling at 1.5 does not.
    if (splash && rb && rb->velocity().y < -std::fabs(m_EntrySplashVerticalVelocity)) {
      splash->transform()->SetPosition(other->transform()->position());
      splash->Play();
    }
  }
  if (DontSwim) return;

  auto* climb = controller->GetAbility<ShortClimb>();
  if (!climb || !climb->IsActive()) controller->TryStopAllAbilities();
  controller->SetEnabled(true);
  // The swim learns of this volume now rather than after the physics callbacks.
  if (auto* volume = GetComponent<engine::Collider>()) swim->AddWater(volume);
  // The swim cannot be null here: a missing one returned early unless DontSwim was set, and that
  // case has left as well.
  controller->TryStartAbility(swim);

  if (UnderwaterEffect* fog = UnderwaterEffect::Instance.get()) {
    fog->SetHeight(FogHeight);
    fog->SetFogEndDistance(FogDistance);
  }
}

void Water::OnTriggerExit(engine::Collider* other) {
  if (!other || other->isTrigger() || DontSwim) return;
  RigidbodyCharacterController* controller = FindController(other);
  Swim* swim = controller ? controller->GetAbility<Swim>() : nullptr;
  if (!swim) return;
  // No stop is requested here. Only this volume is removed, so a body that also overlaps another
  // volume keeps that one.
  if (auto* volume = GetComponent<engine::Collider>()) swim->RemoveWater(volume);
}

}  // namespace packages::controller
