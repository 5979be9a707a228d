/*
 * Answers path and motion calls by combining the agent's own flags with its live dtCrowdAgent, and
 * passes changes on to the NavMesh singleton. Enabling registers the agent and disabling or
 * destroying it unregisters it, while crowdIndex_ stays negative until it has a place in the
 * crowd. Crowd positions lie on the mesh surface and Transform positions sit baseOffset above it,
 * so the methods convert at that boundary.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (registered_) NavMesh::Get().Unregister(this);
}

void NavMeshAgent::OnEnable() {
  if (gameObject()->isTemplate()) return;
  NavMesh::Get().Register(this);
}

void NavMeshAgent::OnDisable() { NavMesh::Get().Unregister(this); }

// Leaves destinationSet_, destination_ and pathStatus_ alone, so destination() can still return
// the last target after a reset.
void NavMeshAgent::ClearPathState() {
  hasDestination_ = false;
  requestPending_ = false;
  pathReady_ = false;
  partialEndTime_ = 0;
  retriedAfterSwap_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) { return NavMesh::Get().RequestDestination(this, target); }

Vector3 NavMeshAgent::destination() const { return destinationSet_ ? destination_.value : nextPosition(); }

float NavMeshAgent::remainingDistance() const {
  if (!registered_ || !hasDestination_) return 0;
  if (pathPending()) return Mathf::Infinity;
  return NavMesh::Get().RemainingDistance(this, false);
}

bool NavMeshAgent::pathPending() const {
  if (!registered_ || !hasDestination_) return false;
  // A request still waiting for the agent to join the crowd counts as pending, although Detour
  // knows nothing of it yet.
  if (requestPending_) return true;
  const dtCrowdAgent* ag = NavMesh::Get().CrowdAgent(this);
  if (!ag) return false;
  const unsigned char ts = ag->targetState;
  return ts == DT_CROWDAGENT_TARGET_REQUESTING || ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const { return registered_ && crowdIndex_ >= 0 && hasDestination_ && pathReady_; }

NavMeshPathStatus NavMeshAgent::pathStatus() const { return pathStatus_; }

NavMeshPath NavMeshAgent::path() const {
  NavMeshPath p;
  p.status = pathStatus_;
  if (hasPath()) {
    NavMesh::Get().Corners(this, p.corners);
    // Puts the agent itself first, lowered by baseOffset to surface height like the other corners.
    p.corners.insert(p.corners.begin(), nextPosition() - Vector3::up() * baseOffset);
  }
  return p;
}

void NavMeshAgent::ResetPath() {
  NavMesh& n = NavMesh::Get();
  if (n.crowd_ && crowdIndex_ >= 0) n.crowd_->resetMoveTarget(crowdIndex_);
  ClearPathState();
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = NavMesh::Get().CrowdAgent(this);
  return ag ? V(ag->vel) : Vector3::zero();
}

void NavMeshAgent::SetVelocity(const Vector3& v) {
  if (dtCrowdAgent* ag = NavMesh::Get().CrowdAgent(this)) {
    // A stored at-rest result no longer holds once a new velocity is written.
    atRest_ = false;
    ag->vel[0] = v.x;
    ag->vel[1] = v.y;
    ag->vel[2] = v.z;
  }
}

Vector3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = NavMesh::Get().CrowdAgent(this);
  return ag ? V(ag->nvel) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
  const dtCrowdAgent* ag = NavMesh::Get().CrowdAgent(this);
  if (!ag) return transform()->position();
  // With npos.y at 1.0 and baseOffset 0.5 this gives y = 1.5; SetNextPosition subtracts the same
  // 0.5.
  return V(ag->npos) + Vector3::up() * baseOffset;
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
  NavMesh::Get().MoveAgent(this, p - Vector3::up() * baseOffset, false);
}

bool NavMeshAgent::Warp(const Vector3& p) {
  NavMesh& n = NavMesh::Get();
  if (!registered_) return false;
  if (crowdIndex_ < 0) {
    // No mesh yet: the agent joins where it is put.
    if (!n.build_) return false;
    ClearPathState();
    transform()->SetPosition(p);
    return true;
  }
  // A failed placement returns before anything is cleared, so the agent keeps its path and
  // position.
  if (!n.Place(this, p - Vector3::up() * baseOffset, false, false)) return false;
  ClearPathState();
  transform()->SetPosition(nextPosition());
  // Must be read after SetPosition, so the stamp covers the agent's own write.
  writtenStamp_ = transform()->changeStamp();
  return true;
}

void NavMeshAgent::Move(const Vector3& offset) {
  NavMesh& n = NavMesh::Get();
  const dtCrowdAgent* ag = n.CrowdAgent(this);
  if (!ag) return;
  // npos is already at surface height, so the offset is added without baseOffset.
  n.MoveAgent(this, V(ag->npos) + offset, true);
  if (updatePosition) {
    transform()->SetPosition(nextPosition());
    writtenStamp_ = transform()->changeStamp();
  }
}

bool NavMeshAgent::isOnNavMesh() const {
  const dtCrowdAgent* ag = NavMesh::Get().CrowdAgent(this);
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

}  // namespace engine
