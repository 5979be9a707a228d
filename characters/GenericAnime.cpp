/*
 * Plays a pair of named animator states as an ability and watches for their end. SetAnimeStart
 * stores the names and flags before it starts the ability, because GetDestinationState answers
 * from them; AbilityStarted then clears the step counter that Move counts up before it may stop
 * the ability.
 */
#include "characters/GenericAnime.h"

#include "engine/core/Debug.h"
#include "engine/animation/Animator.h"

#include "packages/controller/Fall.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace game {

GenericAnime::GenericAnime() {
  m_StartType = packages::controller::AbilityStartType::Manual;
  m_StopType = packages::controller::AbilityStopType::Manual;
}

void GenericAnime::SetAnimeStart(const std::string& Base, const std::string& Upper, bool CanHaveItem, bool canMove,
                                 bool AutoStop) {
  // A running animation is ended before its names are overwritten, so the new pair goes through a
  // start of its own.
  if (IsActive()) StopAbility(true);
  m_BaseStateName = Base;
  m_UpperBodyStateName = Upper;
  m_CanHaveItemEquipped = CanHaveItem;
  CanMove = canMove;
  m_StopOnStateComplete = AutoStop;
  StartAbility();
}

void GenericAnime::AbilityStarted() {
  auto* cc = controller();
  if (cc && cc->m_Fall && cc->m_Fall->IsActive()) cc->m_Fall->StopAbility();
  engine::Debug::Log("GenericAnime AbilityStarted() " + m_BaseStateName + " " + gameObject()->name);
  if (engine::Animator* anim = m_Animator.get(); anim && !anim->enabled()) anim->SetEnabled(true);
  Ability::AbilityStarted();
  if (cc) cc->StopMovement();
  m_WaitForTransition = 0;
}

std::string GenericAnime::GetDestinationState(int layer) {
  if (layer == 0) return m_BaseStateName;
  if (layer == 1) return m_UpperBodyStateName;
  return "";
}

bool GenericAnime::CanUseIK(int layer) {
  if (layer == 0) return m_UseLowerBodyIK;
  if (layer == 1) return m_UseUpperBodyIK;
  return false;
}

// With kSettleSteps at 30, the first 30 calls just count, so the time of the state being left is
// not taken for the new one's. After that, a normalizedTime above 1 means one full pass, which
// ends a looping state too.
bool GenericAnime::Move() {
  if (m_StopOnStateComplete) {
    if (m_WaitForTransition < kSettleSteps) {
      ++m_WaitForTransition;
    } else if (engine::Animator* anim = m_Animator.get()) {
      if (!anim->IsInTransition(0) &&
          anim->GetCurrentAnimatorStateInfo(m_StopOnStateCompleteLayer).normalizedTime > 1.0f)
        StopAbility();
    }
  }
  return CanMove;
}

}  // namespace game
