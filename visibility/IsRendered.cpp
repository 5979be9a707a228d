#include "visibility/IsRendered.h"

#include <algorithm>

#include "characters/RagdollGenerater.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"

namespace game {

namespace {
// A patrolling body is realigned by its stagger offset at most this often.
constexpr float kHoseiInterval = 30.0f;
// A hidden walker hurries along its path: four times its speed, at most this.
constexpr float kHiddenSpeedMax = 10.0f;
}  // namespace

void IsRendered::Awake() {
  m_CharacterAI = GetComponentInParent<CharacterAI>();
  if (const CharacterAI* ai = m_CharacterAI.get())
    if (const engine::NavMeshAgent* agent = ai->m_NavMeshAgent.get()) isNavMesh = agent->enabled();
}

void IsRendered::OnBecameInvisible() {
  isRendered = false;
  CharacterAI* ai = m_CharacterAI.get();
  if (!enabled() || !ai || ai->CompareTag("Player") || !AnimatorStop) return;
  if (ai->m_RagdollGenerater && ai->m_RagdollGenerater->isRagDoll) return;
  if (engine::NavMeshAgent* agent = ai->m_NavMeshAgent.get(); agent && agent->enabled()) {
    isNavMesh = true;
    // Kept once: a second report while hidden must not hurry it again.
    if (SpdBU <= 0) {
      SpdBU = agent->speed;
      agent->speed = std::min(kHiddenSpeedMax, std::max(1.0f, agent->speed) * 4.0f);
    }
  }
  ai->CharaView(false);
}

void IsRendered::OnBecameVisible() {
  if (!enabled()) return;
  isRendered = true;
  CharacterAI* ai = m_CharacterAI.get();
  if (!ai) return;
  const bool dead = ai->m_Health && ai->m_Health->currentHealth() <= 0.0f;
  if (dead || (ai->m_RagdollGenerater && ai->m_RagdollGenerater->isRagDoll)) return;
  if (AnimatorStop) {
    if (engine::NavMeshAgent* agent = ai->m_NavMeshAgent.get(); agent && SpdBU > 0) {
      agent->speed = SpdBU;
      SpdBU = 0;
    }
    if (!ai->Root) ai->StartMethod();
    ai->CharaView(true);
  }
  if (ai->Patrol) {
    const float now = engine::Time::time();
    if (now - TrmHoseiTime > kHoseiInterval) {
      TrmHoseiTime = now;
      ai->TrmHosei();
    }
    ai->ZatudanStart();
  }
  ai->LoopControl = false;
  ai->LoopControlBai = 1;
}

}  // namespace game
