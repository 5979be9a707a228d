/*
 * Runs the kick's hit window: the start enables both kick colliders, the end disables them and
 * clears the flags. In between, Kick hands KickCol to the melee weapon, provided a hit is marked
 * and the kick is still on.
 */
#include "characters/CharacterStatus.h"
#include "engine/physics/Collider.h"
#include "packages/controller/MeleeWeapon.h"

namespace game {

void CharacterStatus::OnKickAttackStart() {
  isKickAttack = true;
  isKickSpent = false;
  if (engine::Collider* c = KickColliderL.get()) c->SetEnabled(true);
  if (engine::Collider* c = KickColliderR.get()) c->SetEnabled(true);
}

void CharacterStatus::OnKickAttackEnd() {
  isKickAttack = false;
  isKickHit = false;
  isKickSpent = false;
  if (engine::Collider* c = KickColliderL.get()) c->SetEnabled(false);
  if (engine::Collider* c = KickColliderR.get()) c->SetEnabled(false);
}

void CharacterStatus::Kick() {
  packages::controller::MeleeWeapon* melee = m_MeleeWeapon.get();
  if (isKickHit && melee && isKickAttack) melee->HitboxCollision(KickCol);
}

}  // namespace game
