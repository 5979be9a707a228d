#include "visibility/IsRendered.h"

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Swim.h"
#include "packages/controller/Health.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

namespace {
// A patrolling body is realigned by its stagger offset at most this often.
constexpr float kHoseiInterval = 30.0f;
// A hidden walker hurries along its path: four times its speed, at most this.
constexpr float kHiddenSpeedMax = 10.0f;
}  // namespace

void IsRendered::RegisterMethods(engine::MethodTable& m) {
  m.Add("AnimatorStopAfterStart", &IsRendered::AnimatorStopAfterStart);
}

void IsRendered::Awake() {
  CharacterStatus* status = GetComponentInParent<CharacterStatus>();
  if (isCar) {
    if (status) status->SetIsRendered(this);
    return;
  }
  if (status) {
    status->SetIsRendered(this);
    if (auto* body = GetComponent<engine::SkinnedMeshRenderer>()) status->m_SkinnedMeshBody = body;
    if (status->Sex == 1)
      if (engine::Transform* parent = transform()->parent())
        if (engine::Transform* skirt = parent->Find("Skirt"))
          if (auto* r = skirt->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) status->m_SkinnedMeshSkirt = r;
  }
  m_CharacterAI = GetComponentInParent<CharacterAI>();
  if (const CharacterAI* ai = m_CharacterAI.get())
    if (const engine::NavMeshAgent* agent = ai->m_NavMeshAgent.get()) isNavMesh = agent->enabled();
}

void IsRendered::Start() {
  if (StopAnimatorAfterStart) Invoke("AnimatorStopAfterStart", 2.0f);
}

// Freezes through the same checks as going out of view, so a body that may
// not be frozen (or the player, or a ragdoll) is left alone, and the speed is
// kept for the wake.
void IsRendered::AnimatorStopAfterStart() {
  if (isRendered) return;
  OnBecameInvisible();
}

void IsRendered::StopBecame() {
  // The wake runs while AnimatorStop still says the body was frozen.
  if (AnimatorStop && !isRendered) {
    const bool was = enabled();
    SetEnabled(true);
    OnBecameVisible();
    SetEnabled(was);
  }
  AnimatorStop = false;
}

void IsRendered::OnBecameInvisible() {
  isRendered = false;
  CharacterAI* ai = m_CharacterAI.get();
  if (!enabled() || isCar || !ai || ai->CompareTag("Player") || !AnimatorStop) return;
  if (gameObject()->CompareTag("Player")) return;
  if (ai->m_RagdollGenerater && ai->m_RagdollGenerater->isRagDoll) return;
  if (engine::NavMeshAgent* agent = ai->m_NavMeshAgent.get(); agent && agent->enabled()) {
    isNavMesh = true;
    // Kept once: a second report while hidden must not hurry it again.
    if (SpdBU <= 0) {
      SpdBU = agent->speed;
      agent->speed = std::min(kHiddenSpeedMax, std::max(1.0f, agent->speed) * 4.0f);
    }
  }
  // A swimmer keeps its drift, its constraints and its collider: frozen in
  // place it would hang in the water or sink through it when woken.
  const auto* swim = ai->GetComponent<packages::controller::Swim>();
  engine::Rigidbody* rb = ai->GetComponent<engine::Rigidbody>();
  auto* capsule = ai->GetComponent<engine::CapsuleCollider>();
  if (swim && swim->IsActive() && rb) {
    const engine::Vector3 velocity = rb->velocity();
    const auto constraints = rb->constraints();
    const bool kinematic = rb->isKinematic(), gravity = rb->useGravity();
    const bool collider = capsule && capsule->enabled();
    ai->CharaView(false);
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    rb->SetConstraints(constraints);
    rb->SetVelocity(velocity);
    if (capsule) capsule->SetEnabled(collider);
    return;
  }
  ai->CharaView(false);
}

void IsRendered::OnBecameVisible() {
  if (!enabled()) return;
  isRendered = true;
  if (isCar) return;
  CharacterAI* ai = m_CharacterAI.get();
  if (!ai) return;
  const bool dead = ai->m_Health && ai->m_Health->currentHealth() <= 0.0f;
  RagdollGenerater* ragdoll = ai->m_RagdollGenerater.get();
  const bool isRagDoll = ragdoll && ragdoll->isRagDoll;
  if (dead || isRagDoll) {
    // A dead body still standing falls as a ragdoll instead of waking.
    engine::Animator* animator = ai->m_Animator.get();
    if (dead && ragdoll && (!isRagDoll || (animator && animator->enabled()))) {
      engine::Debug::Log(ai->gameObject()->name + " Ragdoll Replay m_RagdollGenerater.isRagDoll=" +
                         (isRagDoll ? "true" : "false") +
                         " m_Animator.enabled=" + (animator && animator->enabled() ? "true" : "false"));
      ragdoll->RagdollON(0);
    }
    return;
  }
  // A body that is never frozen has nothing to wake.
  if (!AnimatorStop) return;
  // The kept speed comes back whether or not a path is left, and only once:
  // a hurried speed kept by the next freeze would be lost for good.
  if (engine::NavMeshAgent* agent = ai->m_NavMeshAgent.get(); agent && SpdBU > 0) {
    agent->speed = SpdBU;
    SpdBU = 0;
  }
  if (!ai->Root) ai->StartMethod();
  ai->CharaView(true);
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
