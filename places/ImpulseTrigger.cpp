/*
 * Knocks over characters that touch a volume, usually through a car found among its parents.
 * Target filters the contact by tag, and Push then works out who is to blame and where the force
 * comes from. With an attacker the hit goes through CharacterHealth; with none, the ragdoll is
 * thrown directly.
 */
#include "places/ImpulseTrigger.h"

#include "characters/CharacterHealth.h"
#include "characters/RagdollGenerater.h"
#include "characters/SegwayRide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "vehicles/CarAttack.h"
#include "visibility/ParticleManager.h"

namespace game {

engine::GameObject* ImpulseTrigger::Target(const engine::Collider* other) {
  if (!other) return nullptr;
  engine::GameObject* go = other->gameObject();
  if (!go->CompareTag("Character 1") && !go->CompareTag("Player") && !go->CompareTag("Enemy")) return nullptr;
  return go;
}

void ImpulseTrigger::OnTriggerEnter(engine::Collider* other) {
  if (engine::GameObject* body = Target(other)) Push(body);
}

// Without a rigidbody above it the volume reports exactly kMinThrowSpeed, which passes the "less
// than" test in Push, so a fixed volume still works with onlyWhileMoving set.
float ImpulseTrigger::CarSpeed() const {
  const engine::Rigidbody* car = GetComponentInParent<engine::Rigidbody>();
  return car ? car->velocity().magnitude() : kMinThrowSpeed;
}

void ImpulseTrigger::Push(engine::GameObject* body) {
  if (onlyWhileMoving && CarSpeed() < kMinThrowSpeed) return;
  // An active Segway ride is ended first, before the tests below can return.
  if (auto* cc = body->GetComponentInParent<packages::controller::RigidbodyCharacterController>())
    if (SegwayRide* segway = cc->GetAbility<SegwayRide>(); segway && segway->IsActive())
      cc->TryStopAbility(segway, true);
  // The car's driver of this moment: one who has left is not blamed for a later touch.
  if (const CarAttack* car = GetComponentInParent<CarAttack>()) Attacker = car->GetAttacker();
  engine::GameObject* attacker = Attacker.get();
  if (body == attacker) return;  // the car's own driver
  const engine::Vector3 at = body->transform()->position();
  if (attacker) {
    // The force starts halfway to the attacker but at the body's own height, which keeps the push
    // level. Attacker at (0, 0, 0) and body at (4, 1, 2) give (2, 1, 1).
    const engine::Vector3 mid = (at + attacker->transform()->position()) * 0.5f;
    apos = {mid.x, at.y, mid.z};
  } else {
    // Nobody drives: the people are thrown away from the volume itself.
    apos = transform()->position();
  }
  auto* ragdoll = body->GetComponentInParent<RagdollGenerater>();
  if (ragdoll && ragdoll->isRagDoll) return;  // already down
  auto* health = body->GetComponentInParent<CharacterHealth>();
  // Without an attacker no damage is dealt here: the body is thrown and its sound played, but
  // Damage is not called.
  if (attacker) {
    if (health) health->Damage(DamageAmount, apos, power, kDamageRadius, attacker, gameObject());
  } else if (ragdoll) {
    ragdoll->RagdollON(kRagdollSeconds);
    ragdoll->AddExplosionForceRigidbodies(kExplosionImpact, apos, kExplosionRadius);
    if (health) health->SoundPlay();
  }
}

void ImpulseTrigger::AttackSparkMake(const engine::Vector3& position) {
  if (auto* fx = engine::Required(ParticleManager::Instance, "ParticleManager"))
    fx->MakeParticle(position, engine::Quaternion::identity(), ParticleManager::Ptype::AttackSpark);
}

}  // namespace game
