/*
 * Moves the registered agents over the navmesh with a Detour crowd and writes the results back to
 * their Transforms. An agent joins when it registers, if a crowd exists, and its crowdIndex_ is
 * then the handle to its Detour agent. Each Tick follows Transforms moved from outside, refreshes
 * the crowd parameters, parks idle agents, steps the rest, pushes agents out of non-carving
 * obstacles, updates path state and writes poses, in that order. Parking and turn-taking clear
 * Detour's active flag for the length of a step, and it has to be set again before CrowdAgent can
 * find the agent.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <glm/matrix.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshInternal.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {

using namespace navmesh_internal;

namespace {

constexpr float kCrowdMaxAgentRadius = 1.0f;  // placement search (2, 1.5, 2) m and neighbour grid
constexpr float kArriveDistance = 0.05f;
// An agent standing at the end of a partial path this long has got as near as it can.
constexpr float kPartialEndSeconds = 1.5f;
// External moves farther than this teleport instead of sliding along the mesh.
constexpr float kTeleportHorizontal = 1.0f;
constexpr float kTeleportVertical = 1.0f;
// Half extent on each axis of the box in which a destination is snapped to the mesh: a target 3 m
// above a flat floor is accepted, one 5 m above it is refused.
constexpr float kDestinationExtent = 4.0f;
// A crowd step that moves an agent less than this leaves it at rest.
constexpr float kRestMove = 1e-4f;
// Extra room around the neighbour ranges before an idle agent may sit out a step.
constexpr float kParkMargin = 0.25f;
// An unseen agent is stepped on every third frame.
constexpr uint64_t kUnseenEvery = 3;
// Distance on the XZ plane; height is left out.
float Dist2D(const float* a, const float* b) { return dtVdist2D(a, b); }
std::string Describe(const Vector3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}
std::string ObjectName(const Component* c) { return c && c->gameObject() ? c->gameObject()->name : "?"; }

}  // namespace

// ---- crowd membership

void NavMesh::CreateCrowd(int capacity) {
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity, kCrowdMaxAgentRadius, mesh_)) {
    Debug::LogError("NavMesh: crowd init failed");
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  // Stored only after a successful init, because Join doubles it when the crowd is full.
  crowdCapacity_ = capacity;
  // Avoidance qualities, low to high: more sample rings and depth cost more.
  static const unsigned char kDivs[4] = {5, 5, 7, 7};
  static const unsigned char kRings[4] = {2, 2, 2, 3};
  static const unsigned char kDepth[4] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    // Starting from a copy keeps the fields not set here at the values Detour's init gave them.
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = kDivs[i];
    p.adaptiveRings = kRings[i];
    p.adaptiveDepth = kDepth[i];
    crowd_->setObstacleAvoidanceParams(i, &p);
  }
  // A new crowd has default filters, so the masks recorded so far are applied again under the same
  // slot numbers.
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    crowd_->getEditableFilter(static_cast<int>(i))
        ->setIncludeFlags(static_cast<unsigned short>(filterMasks_[i] & 0xffff));
}

// Finds or adds the crowd filter for an area mask. Only the low 16 bits count, as Detour's include
// flags are an unsigned short: masks 0xffffffff and 0x0000ffff share a slot. Without a crowd the
// mask is just recorded and CreateCrowd applies it later.
int NavMesh::FilterSlot(int areaMask) {
  const int flags = areaMask & 0xffff;
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    if ((filterMasks_[i] & 0xffff) == flags) return static_cast<int>(i);
  if (filterMasks_.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
    // Tick reaches this through FillParams for each joined agent on each frame, so the warning is
    // given once.
    if (!warnedFilters_) Debug::LogWarning("NavMesh: more than 16 different agent area masks; using all areas");
    warnedFilters_ = true;
    return 0;
  }
  filterMasks_.push_back(areaMask);
  const int slot = static_cast<int>(filterMasks_.size() - 1);
  if (crowd_) crowd_->getEditableFilter(slot)->setIncludeFlags(static_cast<unsigned short>(flags));
  return slot;
}

// Tick calls this before each step, so changed agent fields take effect on the next one. maxSpeed
// comes separately because Tick lowers it for stopping and braking. `out` must point to a
// dtCrowdAgentParams, since the cast is unchecked.
void NavMesh::FillParams(NavMeshAgent* a, float maxSpeed, void* out) {
  auto& p = *static_cast<dtCrowdAgentParams*>(out);
  p.radius = std::max(0.01f, a->radius);
  p.height = std::max(0.01f, a->height);
  p.maxAcceleration = std::max(0.0f, a->acceleration);
  p.maxSpeed = std::max(0.0f, maxSpeed);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  // Lower priority numbers matter more: they give way less to their neighbours.
  const float importance = static_cast<float>(std::clamp(a->avoidancePriority, 0, 99)) / 50.0f;
  // Priority 50 gives importance 1 and weight 0.5; priority 0 is raised to 0.1 and gives 0.05;
  // priority 99 gives 1.98 and 0.99.
  p.separationWeight = 0.5f * std::clamp(importance, 0.1f, 2.0f);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a->obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance)
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // The clamp keeps the index within the four qualities set up in CreateCrowd.
  p.obstacleAvoidanceType =
      static_cast<unsigned char>(std::clamp(static_cast<int>(a->obstacleAvoidanceType) - 1, 0, 3));
  p.queryFilterType = static_cast<unsigned char>(FilterSlot(a->areaMask));
  // ParkIdleAgents reads the agent back from here to learn whether it is unseen.
  p.userData = a;
}

// Null when there is no crowd, the agent has not joined, or its slot is inactive. Parked and held
// agents are inactive during a step and look absent here, which is why StepCrowd asks the crowd
// directly.
dtCrowdAgent* NavMesh::CrowdAgent(const NavMeshAgent* a) const {
  if (!crowd_ || !a || a->crowdIndex_ < 0) return nullptr;
  dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
  return ag && ag->active ? ag : nullptr;
}

void NavMesh::Register(NavMeshAgent* a) {
  if (a->registered_) return;
  a->registered_ = true;
  a->warned_ = false;
  a->ClearPathState();
  agents_.push_back(a);
  // The Transform sits baseOffset above the point on the mesh: at height 1.5 with an offset of 1,
  // the crowd gets height 0.5. Tick adds the offset back when it writes.
  if (crowd_) Join(a, a->transform()->position() - Vector3::up() * a->baseOffset);
}

void NavMesh::Unregister(NavMeshAgent* a) {
  if (!a->registered_) return;
  // The crowd slot has to go along with the agent, because its userData holds this pointer.
  Leave(a);
  std::erase(agents_, a);
  a->registered_ = false;
  a->ClearPathState();
}

void NavMesh::Register(NavMeshObstacle* o) {
  if (o->registered_) return;
  o->registered_ = true;
  o->carved_ = false;
  obstacles_.push_back(o);
}

void NavMesh::Unregister(NavMeshObstacle* o) {
  if (!o->registered_) return;
  // The box that was carved is marked, not the obstacle's present place, which may have changed
  // since.
  if (o->carved_) MarkDirty(o->carvedBox_.boundsMin, o->carvedBox_.boundsMax);
  o->carved_ = false;
  o->registered_ = false;
  std::erase(obstacles_, o);
}

// Adds the agent at `position`, a point at mesh height rather than the Transform's. True means
// that it has a slot, not that it stands on the mesh: with no polygon near, Detour still takes it
// but in the invalid state.
bool NavMesh::Join(NavMeshAgent* a, const Vector3& position) {
  if (!crowd_) return false;
  dtCrowdAgentParams params;
  FillParams(a, a->speed, &params);
  float pos[3];
  A(position, pos);
  int idx = crowd_->addAgent(pos, &params);
  // A negative index means that no slot is free, so a crowd twice the size takes over: 64 slots
  // become 128. This agent has no index yet, so RejoinAll leaves it out and it is added here.
  if (idx < 0) {
    RejoinAll(crowdCapacity_ * 2);
    if (!crowd_) return false;
    idx = crowd_->addAgent(pos, &params);
  }
  if (idx < 0) {
    Debug::LogError("NavMesh: the crowd refused the agent of '" + ObjectName(a) + "'");
    return false;
  }
  a->crowdIndex_ = idx;
  a->owed_ = 0;
  // Taking the present stamp keeps Tick from reading earlier Transform changes as an outside move
  // to follow.
  a->writtenStamp_ = a->transform()->changeStamp();
  a->hadUpdatePosition_ = a->updatePosition;
  const dtCrowdAgent* ag = crowd_->getAgent(idx);
  if (ag->state == DT_CROWDAGENT_STATE_INVALID && !a->warned_) {
    Debug::LogWarning("NavMeshAgent on '" + ObjectName(a) + "' is not close enough to the navmesh at " +
                      Describe(position));
    a->warned_ = true;
  }
  // Sends the destination asked for while the mesh was being built, or held when the crowd was
  // replaced.
  if (a->requestPending_) {
    a->requestPending_ = false;
    SubmitDestination(a);
  }
  return true;
}

void NavMesh::Leave(NavMeshAgent* a) {
  if (crowd_ && a->crowdIndex_ >= 0) crowd_->removeAgent(a->crowdIndex_);
  a->crowdIndex_ = -1;
  a->pathReady_ = false;
}

// Replaces the crowd and puts its agents into the new one. Positions and velocities are copied out
// first, as the Detour agents die with the old crowd. Corridors are not carried over; paths are
// requested again.
void NavMesh::RejoinAll(int capacity) {
  std::vector<AgentSnapshot> snaps;
  for (NavMeshAgent* a : agents_) {
    if (const dtCrowdAgent* ag = CrowdAgent(a)) snaps.push_back({a, V(ag->npos), V(ag->vel)});
    // Has to come before the index is cleared, which is what tells that the agent was in the
    // crowd. Join then submits destination_ again.
    if (a->crowdIndex_ >= 0 && a->hasDestination_) a->requestPending_ = true;
    a->crowdIndex_ = -1;
    a->pathReady_ = false;
  }
  if (crowd_) dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  CreateCrowd(capacity);
  for (const AgentSnapshot& s : snaps) {
    if (!Join(s.agent, s.position)) continue;
    // addAgent starts an agent with zero velocity; giving back the old one keeps a walking agent
    // from halting at the change.
    if (dtCrowdAgent* ag = CrowdAgent(s.agent)) A(s.velocity, ag->vel);
  }
}

// ---- agent operations

bool NavMesh::RequestDestination(NavMeshAgent* a, const Vector3& target) {
  // warned_ is shared with the no-navmesh warning below and the off-mesh one in Join: once one has
  // been given, the others stay quiet until Register clears it.
  if (!a->registered_) {
    if (!a->warned_)
      Debug::LogWarning("SetDestination on the inactive or disabled NavMeshAgent of '" + ObjectName(a) + "'");
    a->warned_ = true;
    return false;
  }
  if (!crowd_ || a->crowdIndex_ < 0) {
    if (build_) {
      // The mesh is on its way: the request goes out when the agent joins.
      a->destination_ = target;
      a->destinationSet_ = true;
      a->hasDestination_ = true;
      a->requestPending_ = true;
      a->pathReady_ = false;
      // Accepted, but not yet looked up: the snap to the mesh happens when Join submits it, and
      // can still fail.
      return true;
    }
    if (!a->warned_) Debug::LogWarning("SetDestination on '" + ObjectName(a) + "' with no navmesh");
    a->warned_ = true;
    a->pathStatus_ = NavMeshPathStatus::PathInvalid;
    return false;
  }
  // Keeps the point as asked for. SubmitDestination snaps a copy, so a later retry starts from the
  // original and not from an old snap.
  a->destination_ = target;
  a->destinationSet_ = true;
  return SubmitDestination(a);
}

// Snaps destination_ to the nearest polygon the agent's filter allows and asks the crowd for a
// path. True means only that the request was taken; Tick reads the outcome from targetState. A
// failure drops the destination and marks the path invalid.
bool NavMesh::SubmitDestination(NavMeshAgent* a) {
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return false;
  auto fail = [&] {
    crowd_->resetMoveTarget(a->crowdIndex_);
    a->hasDestination_ = false;
    a->pathReady_ = false;
    a->pathStatus_ = NavMeshPathStatus::PathInvalid;
    return false;
  };
  // An agent off the mesh tries again where it stands; the mesh may have changed.
  if (ag->state != DT_CROWDAGENT_STATE_WALKING && !Place(a, V(ag->npos), false, false)) return fail();
  const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
  const float ext[3] = {kDestinationExtent, kDestinationExtent, kDestinationExtent};
  float target[3], nearest[3];
  A(a->destination_, target);
  dtPolyRef ref = 0;
  query_->findNearestPoly(target, ext, filter, &ref, nearest);
  if (!ref) return fail();
  if (!crowd_->requestMoveTarget(a->crowdIndex_, ref, nearest)) return fail();
  // Place may just have cleared this: it is called above without keepPath, which would call back
  // into this function.
  a->hasDestination_ = true;
  a->atRest_ = false;
  // Notes which state of the mesh the request was made against, so that Tick can tell a failure
  // that followed a tile swap.
  a->requestSwaps_ = swaps_;
  a->retriedAfterSwap_ = false;
  a->partialEndTime_ = 0;
  return true;
}

// Puts the agent down as if newly added. With keepPath the old destination is requested again from
// the new place, without it the destination is dropped. allowOffMesh lets the agent stand where no
// polygon is near, in the invalid state; otherwise a miss returns false and leaves the Detour
// agent as it was.
bool NavMesh::Place(NavMeshAgent* a, const Vector3& position, bool keepPath, bool allowOffMesh) {
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return false;
  a->atRest_ = false;
  const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
  float pos[3], nearest[3];
  A(position, pos);
  dtPolyRef ref = 0;
  query_->findNearestPoly(pos, crowd_->getQueryHalfExtents(), filter, &ref, nearest);
  if (!ref && !allowOffMesh) return false;
  if (ref)
    ag->corridor.reset(ref, nearest);
  else
    ag->corridor.reset(0, pos);
  // Boundary, neighbours, corners and velocities all belong to the old place and would steer the
  // next step wrongly.
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0;
  ag->targetReplanTime = 0;
  ag->nneis = 0;
  ag->ncorners = 0;
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  dtVcopy(ag->npos, ref ? nearest : pos);
  ag->desiredSpeed = 0;
  ag->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  crowd_->resetMoveTarget(a->crowdIndex_);
  a->pathReady_ = false;
  if (ref && keepPath && a->hasDestination_) {
    SubmitDestination(a);
  } else if (!keepPath) {
    a->hasDestination_ = false;
  }
  return ref != 0;
}

// Brings the crowd agent to a position set from outside. A shift of 0.4 m slides along the mesh,
// while one of 3 m, or 1.5 m in height, places the agent anew. constrainedOnly permits only the
// slide, and does nothing for an agent off the mesh.
void NavMesh::MoveAgent(NavMeshAgent* a, const Vector3& target, bool constrainedOnly) {
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return;
  a->atRest_ = false;
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) {
    if (!constrainedOnly) Place(a, target, true, true);
    return;
  }
  float t[3];
  A(target, t);
  if (!constrainedOnly &&
      (Dist2D(t, ag->npos) > kTeleportHorizontal || std::fabs(t[1] - ag->npos[1]) > kTeleportVertical)) {
    Place(a, target, true, true);
    return;
  }
  // The slide can stop short of the target at the mesh's edge. npos takes the corridor's own point
  // so that the two agree.
  if (ag->corridor.movePosition(t, query_, crowd_->getFilter(ag->params.queryFilterType)))
    dtVcopy(ag->npos, ag->corridor.getPos());
}

// Length of path left, or infinity when there is no valid path or its end is not known.
float NavMesh::RemainingDistance(const NavMeshAgent* a, bool cheap) const {
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return Mathf::Infinity;
  if (ag->ncorners == 0) return dtVdist(ag->npos, ag->corridor.getTarget());
  // The crowd's own few corners do when the end is among them.
  if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
    // Sums the legs: 3 m to the first corner and 4 m on to the end give 7 m.
    float d = dtVdist(ag->npos, ag->cornerVerts);
    for (int i = 1; i < ag->ncorners; ++i) d += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    return d;
  }
  // Tick asks this way on each frame for braking only, and infinity there leaves the speed
  // uncapped.
  if (cheap) return Mathf::Infinity;
  std::vector<Vector3> pts;
  if (!Corners(a, pts) || pts.empty()) return Mathf::Infinity;
  float d = Vector3::Distance(V(ag->npos), pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) d += Vector3::Distance(pts[i - 1], pts[i]);
  return d;
}

// True only if the last point is the corridor's end. A path with more corners than kMax is cut and
// gives false, yet `out` still holds the points found.
bool NavMesh::Corners(const NavMeshAgent* a, std::vector<Vector3>& out) const {
  out.clear();
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || !query_) return false;
  constexpr int kMax = 256;
  float verts[kMax * 3];
  unsigned char flags[kMax];
  dtPolyRef polys[kMax];
  const int n = ag->corridor.findCorners(verts, flags, polys, kMax, query_,
                                         crowd_->getFilter(ag->params.queryFilterType));
  for (int i = 0; i < n; ++i) out.push_back(V(&verts[i * 3]));
  return n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
}

// Handles the obstacles that do not carve the mesh. An agent whose radius reaches into the box is
// moved out through the nearest side, worked out in the obstacle's own space so that turned boxes
// work too.
void NavMesh::PushOutOfObstacles() {
  for (NavMeshObstacle* o : obstacles_) {
    if (o->carving) continue;
    const NavMeshCarveBox box = o->WorldBox();
    const Matrix4x4 m = o->transform()->localToWorldMatrix();
    const Matrix4x4 inv = glm::inverse(m);
    // Axis scales, floored so that the divisions below stay finite. Local sizes are unscaled, so
    // the radius is divided by them: size.x 4, r 0.5 and sx 2 give hx 2 + 0.25 = 2.25, or 4.5 m in
    // the world.
    const float sx = std::max(1e-4f, glm::length(glm::vec3(m[0])));
    const float sz = std::max(1e-4f, glm::length(glm::vec3(m[2])));
    for (NavMeshAgent* a : agents_) {
      dtCrowdAgent* ag = CrowdAgent(a);
      if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
      const Vector3 p = V(ag->npos);
      const float r = ag->params.radius;
      // A cheap test against the world bounds, and the only one that looks at height: an agent
      // above or below the box is left alone.
      if (p.x < box.boundsMin.x - r || p.x > box.boundsMax.x + r || p.z < box.boundsMin.z - r ||
          p.z > box.boundsMax.z + r || p.y + ag->params.height < box.boundsMin.y || p.y > box.boundsMax.y)
        continue;
      Vector3 local = MultiplyPoint(inv, p) - o->center;
      const float hx = std::fabs(o->size.x) * 0.5f + r / sx;
      const float hz = std::fabs(o->size.z) * 0.5f + r / sz;
      if (std::fabs(local.x) >= hx || std::fabs(local.z) >= hz) continue;
      // Depths are compared in metres: 0.3 local at sx 1 is 0.3 m and 0.2 local at sz 2 is 0.4 m,
      // so this agent leaves along x.
      if ((hx - std::fabs(local.x)) * sx < (hz - std::fabs(local.z)) * sz)
        local.x = local.x < 0 ? -hx : hx;
      else
        local.z = local.z < 0 ? -hz : hz;
      float t[3];
      A(MultiplyPoint(m, local + o->center), t);
      // Sliding the corridor keeps the agent on the mesh, even if an edge then stops it short of
      // the box's side.
      if (ag->corridor.movePosition(t, query_, crowd_->getFilter(ag->params.queryFilterType)))
        dtVcopy(ag->npos, ag->corridor.getPos());
      // Tick works this out again for agents with step time. For one waiting its turn, it prevents
      // parking on the next frame.
      a->atRest_ = false;
    }
  }
}

// ---- the frame

// An idle agent at rest with no live agent within either one's neighbour range
// would come out of the crowd's step exactly as it went in: it sits the step out.
// Live agents are the others; an idle agent near one is live too, so whoever a
// live agent may touch or steer around stays in the step.
void NavMesh::ParkIdleAgents(float dt) {
  parked_.clear();
  live_.clear();
  stats_.restingAgents = 0;
  // After a tile swap every agent checks its polygons once.
  if (swaps_ != parkSwaps_) {
    parkSwaps_ = swaps_;
    return;
  }
  for (NavMeshAgent* a : agents_) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) continue;
    // An agent whose path is still queued or being planned is not idle, because only the crowd's
    // step advances the request. One with a valid path but no speed is, as under isStopped.
    const bool idle = a->atRest_ && ag->state == DT_CROWDAGENT_STATE_WALKING && dtVlenSqr(ag->vel) == 0.0f &&
                      (ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                       (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->params.maxSpeed <= 0));
    (idle ? parked_ : live_).push_back(ag);
  }
  if (parked_.empty()) return;
  auto near = [dt](const dtCrowdAgent* p, const dtCrowdAgent* l) {
    // An unseen agent covers its turns' frames in one step.
    const auto* la = static_cast<const NavMeshAgent*>(l->params.userData);
    const float frames = la && la->unseen ? static_cast<float>(kUnseenEvery) : 1.0f;
    // Two agents with range 6 and radius 0.5, the live one seen, at speed 3.5 with dt 0.02: 6 +
    // 0.5 + 0.5 + 0.14 + 0.25 = 7.39 m. The speed counts double for extra room.
    const float reach = std::max(p->params.collisionQueryRange, l->params.collisionQueryRange) + p->params.radius +
                        l->params.radius + l->params.maxSpeed * dt * frames * 2.0f + kParkMargin;
    return dtVdist2DSqr(p->npos, l->npos) < reach * reach;
  };
  // New live agents are checked against the idle ones left, until none joins.
  size_t from = 0;
  // Entries from `from` up to `to` are the live agents not yet compared. With a live A and idle B
  // and C in a row 5 m apart and a reach of 7.39 m, A wakes B in the first round and B wakes C in
  // the second.
  while (from < live_.size() && !parked_.empty()) {
    const size_t to = live_.size();
    for (size_t i = 0; i < parked_.size();) {
      bool joins = false;
      for (size_t j = from; j < to && !joins; ++j) joins = near(parked_[i], live_[j]);
      if (joins) {
        live_.push_back(parked_[i]);
        // The last entry fills the gap, so i stays put and that entry is tested next.
        parked_[i] = parked_.back();
        parked_.pop_back();
      } else {
        ++i;
      }
    }
    from = to;
  }
  // The crowd's update passes over inactive agents. Tick sets the flags again straight after
  // StepCrowd.
  for (dtCrowdAgent* ag : parked_) ag->active = false;
  stats_.restingAgents = static_cast<int>(parked_.size());
}

// Unseen agents take turns: each is stepped on one frame in kUnseenEvery, by
// the time since its last step, in a crowd step of its own after the seen
// agents' one (so seen and unseen agents do not steer round each other). An
// agent seen again is stepped once more by the time it is owed.
void NavMesh::StepCrowd(float dt) {
  ++ticks_;
  stepped_.clear();
  held_.clear();
  late_.clear();
  // Parked agents keep this dt and count as stepped in Tick; only held ones get 0.
  stepTime_.assign(agents_.size(), dt);
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    if (a->crowdIndex_ < 0) continue;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
    if (!ag || !ag->active) continue;  // parked
    if (a->unseen) {
      a->owed_ += dt;
      // The index spreads the turns over the frames: index 4 is stepped when ticks_ is 2, 5, 8 and
      // index 5 when it is 1, 4, 7.
      if ((ticks_ + static_cast<uint64_t>(a->crowdIndex_)) % kUnseenEvery != 0) {
        held_.push_back(ag);
        stepTime_[i] = 0;
        continue;
      }
    } else if (a->owed_ > 0) {
      // After two held frames of 0.02 s an agent seen again owes 0.04 s; this frame makes it 0.06
      // s, taken in one late step instead of the common one.
      a->owed_ += dt;
    }
    if (a->owed_ > 0) {
      late_.push_back({a->owed_, ag});
      stepTime_[i] = a->owed_;
      a->owed_ = 0;
    } else {
      stepped_.push_back(ag);
    }
  }
  // Leaves only stepped_ active for the common step, so that no agent is moved twice in a frame.
  for (dtCrowdAgent* ag : held_) ag->active = false;
  for (const LateStep& l : late_) l.agent->active = false;
  crowd_->update(dt, nullptr);
  if (!late_.empty()) {
    for (dtCrowdAgent* ag : stepped_) ag->active = false;
    // One step for each length of time owed (nearly always one).
    std::sort(late_.begin(), late_.end(), [](const LateStep& x, const LateStep& y) { return x.time < y.time; });
    // Sorting put equal times side by side, so 0.04, 0.06 and 0.06 take two updates. Only the
    // group at hand is active in each.
    for (size_t i = 0; i < late_.size();) {
      size_t j = i;
      while (j < late_.size() && late_[j].time == late_[i].time) late_[j++].agent->active = true;
      crowd_->update(late_[i].time, nullptr);
      for (size_t k = i; k < j; ++k) late_[k].agent->active = false;
      i = j;
    }
    for (dtCrowdAgent* ag : stepped_) ag->active = true;
    for (const LateStep& l : late_) l.agent->active = true;
  }
  for (dtCrowdAgent* ag : held_) ag->active = true;
}

void NavMesh::Tick(float dt) {
  // Stamps are left alone here, so an outside move made meanwhile is followed on the next Tick
  // that has time to step.
  if (dt <= 0) return;
  stepStart_.resize(agents_.size());
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) continue;
    Transform* t = a->transform();
    // Someone else moved the Transform: the simulation follows it.
    if (a->updatePosition && a->hadUpdatePosition_ && t->changeStamp() != a->writtenStamp_)
      MoveAgent(a, t->position() - Vector3::up() * a->baseOffset, false);
    // The test above needs updatePosition on in the last frame as well: when it is switched on,
    // the Transform goes to the agent and not the other way round.
    a->hadUpdatePosition_ = a->updatePosition;

    float maxSpeed = a->speed;
    if (a->isStopped) {
      maxSpeed = 0;
    } else if (a->hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float rem = RemainingDistance(a, true);
      if (std::isfinite(rem)) {
        // Braking caps the speed at the square root of 2 * acceleration * distance left: with
        // acceleration 8, 1 m left allows 4 m/s and 0.25 m allows 2 m/s.
        const float left = rem - a->stoppingDistance;
        if (a->stoppingDistance > 0 && left <= 0)
          maxSpeed = 0;
        else if (a->autoBraking)
          maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * std::max(a->acceleration, 0.01f) * std::max(left, 0.0f)));
      }
    }
    FillParams(a, maxSpeed, &ag->params);
    // With nothing to steer for, avoidance could only choose to stand still.
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || maxSpeed <= 0)
      ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    // Taken after MoveAgent, so an outside move does not count as movement made by the step.
    stepStart_[i] = V(ag->npos);
  }

  ParkIdleAgents(dt);
  StepCrowd(dt);
  // Has to precede PushOutOfObstacles and the loop below, which find agents through CrowdAgent.
  for (dtCrowdAgent* ag : parked_) ag->active = true;
  PushOutOfObstacles();

  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) continue;
    // An agent waiting for its turn keeps its state, pose and rest until then.
    const float stepped = stepTime_[i];
    if (stepped > 0)
      a->atRest_ = ag->state == DT_CROWDAGENT_STATE_WALKING && dtVlenSqr(ag->vel) == 0.0f &&
                   (V(ag->npos) - stepStart_[i]).sqrMagnitude() < kRestMove * kRestMove;
    if (a->hasDestination_) {
      const unsigned char ts = ag->targetState;
      if (ts == DT_CROWDAGENT_TARGET_VALID || ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        a->pathReady_ = true;
      if (ts == DT_CROWDAGENT_TARGET_VALID) {
        // A corridor that ends in another polygon than the one requested got only part of the way.
        const bool complete = ag->corridor.getLastPoly() == ag->targetRef;
        a->pathStatus_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
        bool arrived = false;
        if (Dist2D(ag->npos, ag->corridor.getTarget()) < kArriveDistance && ag->ncorners <= 1) {
          // A complete path arrives at once; a partial one has to stay at its end until the time
          // adds up, about 75 frames at 0.02 s.
          a->partialEndTime_ += dt;
          arrived = complete || a->partialEndTime_ >= kPartialEndSeconds;
        } else {
          a->partialEndTime_ = 0;
        }
        if (arrived) {
          // pathStatus_ is kept, so a complete arrival can still be told from a partial one.
          crowd_->resetMoveTarget(a->crowdIndex_);
          a->hasDestination_ = false;
          a->pathReady_ = false;
        }
      } else if (ts == DT_CROWDAGENT_TARGET_FAILED) {
        // A request that raced a tile swap gets one more try.
        if (a->requestSwaps_ != swaps_ && !a->retriedAfterSwap_) {
          SubmitDestination(a);
          // Set after the call, because SubmitDestination clears it; the other order would allow
          // further retries.
          a->retriedAfterSwap_ = true;
        } else {
          crowd_->resetMoveTarget(a->crowdIndex_);
          a->hasDestination_ = false;
          a->pathReady_ = false;
          a->pathStatus_ = NavMeshPathStatus::PathInvalid;
        }
      }
    }
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || stepped <= 0) continue;
    Transform* t = a->transform();
    // Position and turn go out in one write: each write marks the body's whole hierarchy.
    bool place = false, turn = false;
    Vector3 p;
    Quaternion q;
    if (a->updatePosition) {
      p = V(ag->npos) + Vector3::up() * a->baseOffset;
      place = t->position() != p;
    }
    if (a->updateRotation) {
      Vector3 v = V(ag->vel);
      v.y = 0;
      // This is a squared speed: below 0.1 m/s the agent keeps its heading, which also keeps a
      // zero vector out of LookRotation.
      if (v.sqrMagnitude() > 0.01f) {
        const Quaternion want = Quaternion::LookRotation(v);
        const Quaternion now = t->rotation();
        if (now != want) {
          // Uses the time actually stepped, so taking turns does not slow the turning:
          // angularSpeed 120 over 0.06 s allows 7.2.
          q = Quaternion::RotateTowards(now, want, a->angularSpeed * stepped);
          turn = true;
        }
      }
    }
    if (place && turn)
      t->SetPositionAndRotation(p, q);
    else if (place)
      t->SetPosition(p);
    else if (turn)
      t->SetRotation(q);
    // Read after the write, so the next Tick does not take this one for an outside move.
    a->writtenStamp_ = t->changeStamp();
  }
}

}  // namespace engine
