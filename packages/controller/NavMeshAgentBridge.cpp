#include "packages/controller/NavMeshAgentBridge.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Quaternion;
using engine::Vector3;

namespace {
// A body or agent that moved less than this since the agent was last put on
// the body is left alone.
constexpr float kStill = 1e-3f;
}  // namespace

void NavMeshAgentBridge::Awake() {
  AIAgent::Awake();
  m_Agent = GetComponent<engine::NavMeshAgent>();
  if (!m_Agent) engine::Debug::LogWarning("NavMeshAgentBridge on " + gameObject()->name + " has no NavMeshAgent");
}

void NavMeshAgentBridge::OnEnable() {
  m_Placed = false;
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
    m_Placed = false;
    return;
  }
  const Vector3 body = transform()->position();
  // The agent plans from where the body is. While neither has moved the agent
  // is left alone: a resting agent then sits out the crowd's step.
  if (!m_Placed || (body - m_PlacedBody).sqrMagnitude() > kStill * kStill ||
      (a->nextPosition() - m_PlacedAgent).sqrMagnitude() > kStill * kStill) {
    a->SetNextPosition(body);
    m_Placed = true;
    m_PlacedBody = body;
    m_PlacedAgent = a->nextPosition();
  }
  Vector3 toEnd = a->destination() - body;
  toEnd.y = 0;
  const float remaining = toEnd.magnitude();
  const float stop = std::max(m_ArriveDistance, a->stoppingDistance);
  Vector3 desired = a->desiredVelocity();
  desired.y = 0;
  if (a->pathPending() || !a->hasPath() || remaining <= stop || desired.sqrMagnitude() < 1e-6f || a->isStopped) {
    if (m_Walking) c->SetInputVector(Vector3::zero());
    m_Walking = false;
    // Arrived: the agent lets go of its path, as the crowd does for a body it
    // moves itself; kept, the crowd would steer it on every frame. A stopping
    // distance already holds the crowd still and its path is kept for whoever
    // checks it.
    if (remaining <= stop && a->stoppingDistance <= 0 && a->hasPath() && !a->pathPending() && !a->isStopped)
      a->ResetPath();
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
