/*
 * Reacts to a person entering the volume in one of two ways, chosen by whether an attacker is
 * known. The attacker is looked up again on each touch, and the push centre is worked out before
 * either way is taken.
 */
#include "vehicles/ImpulseTrigger.h"

#include "characters/CharacterHealth.h"
#include "characters/RagdollGenerater.h"
#include "characters/SegwayRide.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collider.h"
#include "vehicles/CarAttack.h"
#include "visibility/ParticleManager.h"

namespace game {

using engine::GameObject;

void ImpulseTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  GameObject* body = other->gameObject();
  if (!body->CompareTag("Character 1") && !body->CompareTag("Player") && !body->CompareTag("Enemy")) return;
  // Riding is ended first, before damage or ragdoll acts on the body.
  if (auto* segway = body->GetComponent<SegwayRide>(); segway && segway->IsActive()) segway->StopAbility(true);
  // Without a CarAttack above, the Attacker set earlier stays in force.
  if (auto* attack = GetComponentInParent<CarAttack>(true)) Attacker = attack->GetAttacker();
  GameObject* attacker = Attacker.get();
  const engine::Vector3 at = body->transform()->position();
  if (attacker) {
    // Halfway between the two on the ground plane but at the person's height, which keeps the push
    // level. A person at (0, 1, 0) and a driver at (4, 3, 2) give (2, 1, 1).
    const engine::Vector3 mid = (at + attacker->transform()->position()) * 0.5f;
    apos = {mid.x, at.y, mid.z};
  } else {
    // No driver to push away from: the blast comes from the volume.
    apos = transform()->position();
  }
  auto* ragdoll = body->GetComponentInChildren<RagdollGenerater>();
  if (ragdoll && ragdoll->isRagDoll) return;  // already lying: left alone
  auto* health = body->GetComponent<CharacterHealth>();
  // With an attacker the hit goes through health alone; the direct ragdoll throw is for the case
  // without one.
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
