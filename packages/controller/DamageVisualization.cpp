/*
 * Turns the body's damage events into reactions that run alongside other abilities. A hit sets
 * m_DamageType, then either starts the ability or makes the running one evaluate its animator
 * states again; GetDestinationState reads the type to name a state per layer. The completion event
 * clears the type and stops the ability. A fire state only raises m_StopOthersPending, and the
 * next AbilityStarted, UpdateAbility or Move carries out the stops.
 */
#include "packages/controller/DamageVisualization.h"

#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

DamageVisualization::DamageVisualization() {
  m_StartType = AbilityStartType::Manual;
  m_StopType = AbilityStopType::Manual;
}

void DamageVisualization::Awake() {
  Ability::Awake();
  // Token 0 means not registered, so a repeated Awake adds no second handler.
  if (!m_DamageToken.value)
    m_DamageToken.value = EventHandler::RegisterEvent(
        body(), "OnHealthDamageDetails",
        [this](float amount, engine::Vector3 position, engine::Vector3 force, engine::GameObject* attacker) {
          TookDamage(amount, position, force, attacker);
        });
  if (!m_CompleteToken.value)
    m_CompleteToken.value = EventHandler::RegisterEvent(body(), "OnAnimatorDamageVisualizationComplete",
                                                        [this]() { DamageVisualizationComplete(); });
}

void DamageVisualization::OnDestroy() {
  if (m_DamageToken.value) EventHandler::UnregisterEvent(m_DamageToken.value);
  if (m_CompleteToken.value) EventHandler::UnregisterEvent(m_CompleteToken.value);
  m_DamageToken.value = m_CompleteToken.value = 0;
  Ability::OnDestroy();
}

bool DamageVisualization::IsConcurrentAbility() { return true; }
bool DamageVisualization::CanReplayAnimationStates() { return true; }

DamageVisualization::DamageType DamageVisualization::DirectionOf(const engine::Vector3& position) const {
  // Measured in the body's own space: a hit at local z 0.3 is Front, while z -0.3 or exactly 0 is
  // Back.
  return transform()->InverseTransformPoint(position).z > 0 ? DamageType::Front : DamageType::Back;
}

void DamageVisualization::PlayReaction() {
  if (m_Active) {
    if (auto* m = animatorMonitor()) m->DetermineStates();
    return;
  }
  if (auto* c = controller()) c->TryStartAbility(this);
}

// Picks only Front or Back. An override that wants the fire reaction can set the type itself and
// call PlayReaction.
void DamageVisualization::TookDamage(float, engine::Vector3 position, engine::Vector3, engine::GameObject*) {
  m_DamageType = DirectionOf(position);
  PlayReaction();
}

void DamageVisualization::StopOthersIfPending() {
  if (!m_StopOthersPending) return;
  m_StopOthersPending = false;
  // The type may have changed, or the ability ended, since the request; it is then dropped.
  if (!m_Active || m_DamageType != DamageType::Fire) return;
  // Goes from the last ability to the first and checks the index again, because a stop may shrink
  // the list.
  if (auto* c = controller())
    for (size_t i = c->m_Abilities.size(); i-- > 0;)
      if (i < c->m_Abilities.size() && c->m_Abilities[i] != this) c->TryStopAbility(c->m_Abilities[i]);
}

void DamageVisualization::UpdateAbility() {
  Ability::UpdateAbility();
  StopOthersIfPending();
}

bool DamageVisualization::Move() {
  StopOthersIfPending();
  return true;
}

void DamageVisualization::AbilityStarted() {
  Ability::AbilityStarted();
  StopOthersIfPending();
}

void DamageVisualization::DamageVisualizationComplete() {
  // Cleared before the stop, so states evaluated during it get no name from this ability.
  m_DamageType = DamageType::None;
  StopAbility();
}

std::string DamageVisualization::GetDestinationState(int layer) {
  if (m_DamageType == DamageType::None) return {};
  if (m_DamageType == DamageType::Fire && layer == AnimatorMonitor::BaseLayerIndex) {
    // Burning takes the whole body. The others stop once this evaluation is
    // over: each stop evaluates the states again.
    m_StopOthersPending = true;
    return m_FireState;
  }
  if (layer == m_AdditiveLayer) return m_DamageType == DamageType::Front ? m_FrontState : m_BackState;
  return {};
}

}  // namespace packages::controller
