/*
 * Carries a body from its death event to its respawn. OnDeath stops the other abilities, starts
 * this one and pushes the ragdoll; Move then measures the bones each step and ends the ability
 * once they settle. m_CanStop blocks stops until the ragdoll has settled or OnRespawn runs.
 * m_Frozen records that the ability ended with the ragdoll still lying, so that Revive is left to
 * OnRespawn.
 */
#include "packages/controller/Die.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Vector3;

Die::Die() {
  m_StartType = AbilityStartType::Manual;
  m_StopType = AbilityStopType::Manual;
}

void Die::Awake() {
  Ability::Awake();
  m_CanStop = false;
  m_FrameCount = 0;
  // Searched only when both lists are empty: filling in either one by hand turns the search off
  // for both.
  if (m_Colliders.empty() && m_Rigidbodies.empty()) {
    for (auto& t : m_Transforms) {
      if (!t) continue;
      if (auto* c = t->GetComponent<engine::Collider>()) m_Colliders.emplace_back(c);
      if (auto* rb = t->GetComponent<engine::Rigidbody>()) m_Rigidbodies.emplace_back(rb);
    }
  }
}

void Die::Start() {
  Ability::Start();
  if (m_RegisterDeathEvent) ListenForDeath(true);
}

void Die::OnDestroy() {
  ListenForDeath(false);
  ListenForRespawn(false);
  Ability::OnDestroy();
}

// The token doubles as the registered flag, so repeated calls with the same value do nothing.
void Die::ListenForDeath(bool listen) {
  if (listen && !m_DeathToken.value) {
    m_DeathToken.value = EventHandler::RegisterEvent(
        body(), "OnDeathDetails",
        [this](Vector3 force, Vector3 position, engine::GameObject* attacker) { OnDeath(force, position, attacker); });
  } else if (!listen && m_DeathToken.value) {
    EventHandler::UnregisterEvent(m_DeathToken.value);
    m_DeathToken.value = 0;
  }
}

void Die::ListenForRespawn(bool listen) {
  if (listen && !m_RespawnToken.value) {
    m_RespawnToken.value = EventHandler::RegisterEvent(body(), "OnRespawn", [this]() { OnRespawn(); });
  } else if (!listen && m_RespawnToken.value) {
    EventHandler::UnregisterEvent(m_RespawnToken.value);
    m_RespawnToken.value = 0;
  }
}

void Die::OnDeath(Vector3 force, Vector3 position, engine::GameObject*) {
  // The two listeners take turns: a dead body hears no further death event until it has respawned.
  // With the flag off, OnDeath leaves the listeners alone.
  if (m_RegisterDeathEvent) {
    ListenForDeath(false);
    ListenForRespawn(true);
  }
  if (auto* c = controller()) c->TryStopAllAbilities(true);
  // Must come before the push: AbilityStarted makes the bones non-kinematic, and a kinematic body
  // does not respond to forces. Every tracked rigid body gets the full impulse, not a share of it.
  StartAbility();
  if (m_RagdollDeath)
    for (auto& rb : m_Rigidbodies)
      if (rb) rb->AddForceAtPosition(force, position, engine::ForceMode::Impulse);
}

void Die::OnRespawn() {
  if (m_RegisterDeathEvent) ListenForDeath(true);
  ListenForRespawn(false);
  m_CanStop = true;
  // A running ability revives through AbilityStopped. If it already ended with a frozen ragdoll,
  // there is nothing left to stop, so Revive is called directly.
  if (!StopAbility() && m_Frozen) Revive();
}

void Die::Revive() {
  m_Frozen = false;
  if (m_RagdollDeath) {
    if (auto* a = m_Animator.get()) a->SetEnabled(true);
    EnableRagdoll(false);
  }
}

bool Die::CanStopAbility() { return m_CanStop; }

void Die::AbilityStarted() {
  Ability::AbilityStarted();
  // Clears what the previous death left behind; a leftover m_Frozen would keep AbilityStopped from
  // reviving the body.
  m_CanStop = false;
  m_Frozen = false;
  if (m_RagdollDeath) {
    m_FrameCount = 0;
    // An enabled animator would go on posing the bones against the physics.
    if (auto* a = m_Animator.get()) a->SetEnabled(false);
    EnableRagdoll(true);
  }
}

std::string Die::GetDestinationState(int layer) {
  if (!m_RagdollDeath && layer == AnimatorMonitor::BaseLayerIndex) return m_StateName;
  return {};
}

void Die::AbilityStopped() {
  Ability::AbilityStopped();
  // A frozen ragdoll keeps lying until the body respawns.
  if (!m_Frozen) Revive();
}

void Die::EnableRagdoll(bool enable) {
  if (!m_RagdollDeath) return;
  auto ignored = [this](engine::Collider* c) {
    for (auto& h : m_IgnoreColliders)
      if (h.get() == c) return true;
    return false;
  };
  for (auto& rb : m_Rigidbodies)
    if (rb) rb->SetIsKinematic(!enable);
  for (auto& c : m_Colliders)
    if (c && !ignored(c.get())) c->SetEnabled(enable);
  // The capsule and the body's own rigid body switch opposite to the bones. Without tracked rigid
  // bodies, the body's own one is left as it is.
  if (auto* ctrl = controller()) {
    if (m_DisableColliders)
      if (auto* capsule = ctrl->CapsuleCollider(); capsule && !ignored(capsule)) capsule->SetEnabled(!enable);
    // The bones move; the body's own rigid body waits where it fell.
    if (auto* rb = ctrl->rigidbody(); rb && !m_Rigidbodies.empty()) {
      if (enable) ctrl->StopMovement();
      rb->SetIsKinematic(enable);
    }
  }
  if (enable) {
    // Starting positions for Move to compare with. A missing bone gets a zero entry so that the
    // indices keep matching m_Transforms.
    m_PrevTransformPosition.clear();
    for (auto& t : m_Transforms) m_PrevTransformPosition.push_back(t ? t->position() : Vector3::zero());
  }
}

void Die::FreezeRagdoll() {
  for (auto& rb : m_Rigidbodies)
    if (rb) rb->SetIsKinematic(true);
}

bool Die::Move() {
  // With no ragdoll or no tracked bones nothing can settle, so the ability goes on until the
  // respawn.
  if (!m_RagdollDeath || m_Transforms.empty()) return true;
  if (m_PrevTransformPosition.size() != m_Transforms.size()) m_PrevTransformPosition.resize(m_Transforms.size());
  float sum = 0.0f;
  for (size_t i = 0; i < m_Transforms.size(); ++i) {
    if (!m_Transforms[i]) continue;
    const Vector3 p = m_Transforms[i]->position();
    // Squares are summed over all bones: moves of 0.003 and 0.004 give 0.000025, whose root 0.005
    // is under the default threshold of 0.01, so the step counts as still.
    sum += Vector3::SqrDistance(p, m_PrevTransformPosition[i]);
    m_PrevTransformPosition[i] = p;
  }
  // Still for long enough in a row: a resting body may not move at all.
  if (std::sqrt(sum) < m_SettledThreshold) {
    // Counts first, then compares: with the default of 5, the sixth still step in a row freezes
    // the ragdoll. One moving step starts the count again.
    if (++m_FrameCount > m_SettledFrameCount) {
      FreezeRagdoll();
      // Both flags must be set before StopAbility: CanStopAbility reads m_CanStop, and
      // AbilityStopped reads m_Frozen to leave the ragdoll lying.
      m_Frozen = true;
      m_CanStop = true;
      StopAbility();
    }
  } else {
    m_FrameCount = 0;
  }
  return true;
}

bool Die::CanUseIK(int) { return false; }

}  // namespace packages::controller
