/*
 * Passes contacts of the kicking foot to the character's status record while a kick is active.
 * Trigger contacts are rebuilt as collisions, so both kinds go through the same checks in
 * OnCollisionEnter, and leaving the animation state clears the flags those checks and the hit rely
 * on.
 */
#include "characters/KickAttack.h"

#include "characters/CharacterStatus.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void KickAttackHitCollider::Awake() {
  m_CharacterStatus = GetComponentInParent<CharacterStatus>(true);
  CharacterStatus* st = m_CharacterStatus.get();
  if (!st) {
    engine::Debug::Log("CharacterStatus 取得失敗");
    return;
  }
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) st->KickColliderR = capsule;
}

void KickAttackHitCollider::OnCollisionEnter(const engine::Collision& c) {
  CharacterStatus* st = m_CharacterStatus.get();
  // Contacts outside an active kick, or after it is marked spent, are dropped. The hit flag and
  // the collision are stored first, so they are in place when Kick runs.
  if (!st || !st->isKickAttack || st->isKickSpent) return;
  st->isKickHit = true;
  st->KickCol = c;
  st->Kick();
}

// A trigger hit box reports its contact as a collision at the nearest point.
void KickAttackHitCollider::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  engine::ContactPoint p;
  p.point = other->ClosestPoint(transform()->position());
  const engine::Vector3 away = transform()->position() - p.point;
  // If the hit box's centre lies inside the other collider, the nearest point is the centre itself
  // and no direction is left to normalise; up stands in.
  p.normal = away.sqrMagnitude() > 1e-8f ? away.normalized() : engine::Vector3::up();
  p.otherCollider = other;
  c.contacts.push_back(p);
  OnCollisionEnter(c);
}

void KickAttackStartEnd::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (!m_CharacterStatus) m_CharacterStatus = animator.GetComponentInParent<CharacterStatus>(true);
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    st->isKickAttack = false;
    st->isKickHit = false;
  }
  engine::Debug::Log("KickAttackExit");
}

}  // namespace game
