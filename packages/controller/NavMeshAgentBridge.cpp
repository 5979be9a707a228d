#include "packages/controller/NavMeshAgentBridge.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Quaternion;
using engine::Vector3;

void NavMeshAgentBridge::Awake() {
  AIAgent::Awake();
  m_Agent = GetComponent<engine::NavMeshAgent>();
  if (!m_Agent) engine::Debug::LogWarning("NavMeshAgentBridge on " + gameObject()->name + " has no NavMeshAgent");
}

void NavMeshAgentBridge::OnEnable() {
  if (auto* a = m_Agent.get()) {
    a->updatePosition = false;
    a->updateRotation = false;
  }
}

void NavMeshAgentBridge::OnDisable() {
  if (m_Walking)
    if (auto* c = controller()) c->SetInputVector(Vector3::zero());
  m_Walking = false;
}

void NavMeshAgentBridge::FixedUpdate() {
  RigidbodyCharacterController* c = controller();
  engine::NavMeshAgent* a = m_Agent.get();
  if (!c || !a || !c->isActiveAndEnabled()) return;
  if (!a->isActiveAndEnabled() || !a->isOnNavMesh()) {
    if (m_Walking) c->SetInputVector(Vector3::zero());
    m_Walking = false;
    return;
  }
  const Vector3 body = transform()->position();
  // The agent plans from where the body is.
  a->SetNextPosition(body);
  Vector3 toEnd = a->destination() - body;
  toEnd.y = 0;
  const float remaining = toEnd.magnitude();
  const float stop = std::max(m_ArriveDistance, a->stoppingDistance);
  Vector3 desired = a->desiredVelocity();
  desired.y = 0;
  if (a->pathPending() || !a->hasPath() || remaining <= stop || desired.sqrMagnitude() < 1e-6f || a->isStopped) {
    if (m_Walking) c->SetInputVector(Vector3::zero());
    m_Walking = false;
    LookAtTarget();
    return;
  }
  // The agent brakes toward the end; keep a walking pace until the body is there.
  const float speed = std::max(desired.magnitude(), std::min(m_MinSpeed, a->speed));
  // The input is relative to the look rotation: the way ahead, or the target while aiming.
  const Vector3 way = desired.normalized() * (c->MoveSpeed > 0 ? speed / c->MoveSpeed : 0.0f);
  Quaternion look = Quaternion::LookRotation(desired.normalized());
  TargetLookRotation(look);
  const Vector3 input = Quaternion::Inverse(look) * way;
  c->Move(input.x, input.z, look);
  m_Walking = true;
}

}  // namespace packages::controller
