/*
 * Aims a swing before it lands and rules on what each contact is worth. BeforeSwing works on the
 * wielder's target list, while ContactCounts and SwingDamage read the same CharacterStatus through
 * Status(), so the kick flags there steer both which contacts count and whose strength is added.
 * Without a status each contact counts and the damage is the plain m_DamageAmount.
 */
#include "characters/MeleeWeapon.h"

#include "characters/CharacterStatus.h"
#include "characters/EnemyHitTrigger.h"
#include "core/SaveGameManager.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace game {

using engine::Vector3;

CharacterStatus* MeleeWeapon::Status() {
  if (!m_CharacterStatus)
    if (engine::GameObject* c = m_Character.get()) m_CharacterStatus = c->GetComponent<CharacterStatus>();
  return m_CharacterStatus.get();
}

void MeleeWeapon::BeforeSwing() {
  engine::GameObject* wielder = m_Character.get();
  if (!wielder) return;
  auto* list = wielder->GetComponent<EnemyHitTrigger>();
  if (!list) return;
  list->Prune();
  engine::Transform* hand = transform()->parent() ? transform()->parent() : transform();
  engine::GameObject* target = nullptr;
  float d2 = 0;
  // Dead, missing and out-of-reach entries are dropped from the front until a living one in reach
  // is found. The loop relies on DeleteHitEnemy to lower hits or clear Enter.
  while (list->Enter && list->hits > 0) {
    engine::GameObject* first = list->Enemy[0].get();
    const auto* health = first ? first->GetComponent<packages::controller::Health>() : nullptr;
    if (health && health->currentHealth() > 0.0f) {
      d2 = Vector3::SqrDistance(first->transform()->position(), hand->position());
      if (d2 <= kLockOnSqr) {
        target = first;
        break;
      }
    }
    list->DeleteHitEnemy(0);
  }
  if (!target) return;
  engine::Transform* w = wielder->transform();
  Vector3 at = target->transform()->position();
  at.y = w->position().y;
  Vector3 to = at - w->position();
  auto* controller = wielder->GetComponent<packages::controller::RigidbodyCharacterController>();
  if (to.sqrMagnitude() > 1e-6f) {
    const engine::Quaternion face = engine::Quaternion::LookRotation(to.normalized());
    if (controller)
      controller->SetRotation(face);
    else
      w->SetRotation(face);
  }
  // d2 is at most 3.8 after the lock-on, so the step happens above 3.0 and up to 3.8.
  if (d2 > kStepInMinSqr && d2 < kStepInMaxSqr) {
    const Vector3 mid = (w->position() + at) * 0.5f;
    if (controller)
      controller->SetPosition(mid);
    else
      w->SetPosition(mid);
  }
}

bool MeleeWeapon::ContactCounts(const engine::Collision&) {
  CharacterStatus* st = Status();
  if (!st || !st->isKickAttack) return true;
  // One hit per kick window.
  if (!st->isKickHit || st->isKickSpent) return false;
  st->isKickHit = false;
  st->isKickSpent = true;
  return true;
}

float MeleeWeapon::SwingDamage() {
  const CharacterStatus* st = Status();
  if (!st) return m_DamageAmount;
  // With m_DamageAmount 10 and LegStrength 6 a kick deals 10 + 6 / 3 = 12.
  return m_DamageAmount + (st->isKickAttack ? st->LegStrength : st->ArmStrength) / 3.0f;
}

// health must not be null. A missing save manager gives false.
bool MeleeWeapon::EndsAfterHealth(packages::controller::Health* health) {
  const SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  return save && !save->FriendlyFire && health->gameObject()->CompareTag("Character 1");
}

}  // namespace game
