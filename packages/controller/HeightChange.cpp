/*
 * Shrinks the character's capsule for crouching and restores it afterwards. Starting and stopping
 * both go through Resize, which saves the standing size and uses m_Resized to know which state the
 * capsule is in. CanStopAbility relies on that saved size to test the headroom.
 */
#include "packages/controller/HeightChange.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Vector3;

HeightChange::HeightChange() {
  m_StartType = AbilityStartType::ButtonDown;
  m_StopType = AbilityStopType::ButtonToggle;
  m_InputName = "Crouch";
  m_SpeedMultiplier = 0.5f;
}

bool HeightChange::CanStartAbility() {
  auto* c = controller();
  return c && c->CapsuleCollider() && c->grounded();
}

bool HeightChange::CanStopAbility() {
  auto* c = controller();
  auto* capsule = c ? c->CapsuleCollider() : nullptr;
  // With no capsule or no shrink in effect there is nothing to grow back, so stopping is allowed.
  if (!capsule || !m_Resized) return true;
  // Room to stand up: nothing between the crouched head and the standing one.
  const float scale = transform()->lossyScale().y;
  // Starts 0.01 below the top of the crouched capsule. At scale 1, a capsule crouched from 1.8 to
  // 1.1 with its feet at 0 gives a ray from 1.09 to 1.81, just past the standing top.
  const Vector3 head =
      transform()->TransformPoint(capsule->center()) + Vector3::up() * (capsule->height() * 0.5f * scale - 0.01f);
  const float rise = (m_StandingHeight - capsule->height()) * scale;
  return !engine::Physics::Raycast(head, Vector3::up(), rise + 0.02f, c->GroundLayers,
                                   engine::QueryTriggerInteraction::Ignore);
}

void HeightChange::Resize(bool crouched) {
  auto* c = controller();
  auto* capsule = c ? c->CapsuleCollider() : nullptr;
  if (!capsule) return;
  // Without the flag, a second crouch would save the crouched size as the standing one.
  if (crouched && !m_Resized) {
    m_StandingHeight = capsule->height();
    m_StandingCenter = capsule->center();
    // A capsule cannot be shorter than its two round ends: 1.8 with -0.7 becomes 1.1, but a radius
    // of 0.6 holds it at 1.2.
    const float height = std::max(capsule->radius() * 2.0f, m_StandingHeight + m_HeightChange);
    capsule->SetHeight(height);
    // Keep the feet where they are.
    capsule->SetCenter(m_StandingCenter + Vector3::up() * ((height - m_StandingHeight) * 0.5f));
    m_Resized = true;
  } else if (!crouched && m_Resized) {
    capsule->SetHeight(m_StandingHeight);
    capsule->SetCenter(m_StandingCenter);
    m_Resized = false;
  }
}

void HeightChange::AbilityStarted() {
  Resize(true);
  Ability::AbilityStarted();
}

std::string HeightChange::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

void HeightChange::AbilityStopped() {
  Resize(false);
  Ability::AbilityStopped();
}

float HeightChange::GetColliderHeightAdjustment() { return m_Resized ? m_HeightChange : 0.0f; }

}  // namespace packages::controller
