/*
 * Turns the ride's integer event values into calls on the platform's CarAttack and its bars'
 * animator, each skipped when its handle is empty.
 */
#include "places/YuenchiFreeFallNoribaMove.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "vehicles/CarAttack.h"

namespace game {

void YuenchiFreeFallNoribaMove::Awake() {
  // A CarAttack assigned beforehand is kept.
  if (!m_CarAttack) m_CarAttack = GetComponentInChildren<CarAttack>(true);
}

void YuenchiFreeFallNoribaMove::AttackSwitch(int bl) {
  if (CarAttack* attack = m_CarAttack.get()) attack->AttackSwitch(bl == 1, bl == 1);
}

void YuenchiFreeFallNoribaMove::NoribaClose(int bl) {
  if (bl != 0 && bl != 1) return;
  if (engine::Animator* a = NoribaA.get()) a->SetBool("ON", bl == 1);
}

}  // namespace game
