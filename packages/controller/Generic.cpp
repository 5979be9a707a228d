/*
 * Runs an ability whose states, permissions and collider change are all plain data. The start
 * resets a step counter, GetDestinationState hands out the configured state names, and Move then
 * watches the animator and ends the ability when the chosen state has finished, if asked to. The
 * remaining overrides answer from the settings.
 */
#include "packages/controller/Generic.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "packages/controller/AnimatorMonitor.h"

namespace packages::controller {

Generic::Generic() {
  m_StartType = AbilityStartType::Manual;
  m_StopType = AbilityStopType::Manual;
}

bool Generic::IsConcurrentAbility() { return m_Concurrent; }

void Generic::AbilityStarted() {
  m_Steps = 0;
  Ability::AbilityStarted();
}

std::string Generic::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex) return m_BaseStateName;
  if (layer == AnimatorMonitor::UpperLayerIndex) return m_UpperBodyStateName;
  return {};
}

bool Generic::Move() {
  if (m_StopOnStateComplete) {
    ++m_Steps;
    engine::Animator* a = m_Animator.get();
    // Any layer other than the upper one is matched against the base state name.
    const std::string& watched =
        m_StopOnStateCompleteLayer == AnimatorMonitor::UpperLayerIndex ? m_UpperBodyStateName : m_BaseStateName;
    // Without a running animator nothing plays out: done after the first step.
    if (!a || !a->isActiveAndEnabled()) {
      // The counter is 1 on the first Move and 2 on the second, so the stop comes on the second
      // call.
      if (m_Steps > 1) StopAbility();
    } else if (!a->IsInTransition(m_StopOnStateCompleteLayer)) {
      const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(m_StopOnStateCompleteLayer);
      // A normalized time of 1.0 is one full pass. The name check keeps an earlier state that has
      // already played out from ending the ability.
      if (info.IsName(watched) && info.normalizedTime >= 1.0f) StopAbility();
    }
  }
  return m_CanMove;
}

bool Generic::CanHaveItemEquipped() { return m_CanHaveItemEquipped; }
bool Generic::CanInteractItem() { return m_CanInteractItem; }

bool Generic::CanUseIK(int layer) {
  if (layer == 0) return m_UseLowerBodyIK;
  if (layer == 1) return m_UseUpperBodyIK;
  return false;
}

float Generic::GetColliderHeightAdjustment() { return m_ColliderHeightAdjustment; }

void Generic::StopGenericAbilityName(const std::string& gname) {
  engine::Debug::Log("StopGenericAbilityName(gname)" + gname);
  if (GenericName == gname) StopAbility();
}

}  // namespace packages::controller
