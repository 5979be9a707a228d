// Movement modes: entering a mode, completing a move, the patrol walker,
// straight steering, navigation-mesh walking, the seat and home walks and the
// stuck checks.
#include <algorithm>
#include <cmath>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "characters/Sleep.h"
#include "engine/core/Layers.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Generic.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Hook.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "packages/spline/SplineMove.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/ChatEvent.h"
#include "visibility/IsRendered.h"
#include "engine/math/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Transform;
using engine::Vector3;

namespace {

// Squared distance at which a point counts as reached.
constexpr float kArrive = 1.5f;
// Stuck checks: the walker every 3 s, the direct walk every 2 s, 1 m of way.
constexpr float kPatrolStuckTime = 3.0f;
// Used by AllMove, where the shared timer has to pass this before the position is compared.
constexpr float kMoveStuckTime = 2.0f;
// Measured by FlatManhattan: 0.6 along x and 0.5 along z add up to 1.1 and count as moving, though
// the straight way is only about 0.78.
constexpr float kStuckWay = 1.0f;

// Height is left out, so a body that only bobs or falls in place still counts as stuck.
float FlatManhattan(const Vector3& a, const Vector3& b) { return std::fabs(a.x - b.x) + std::fabs(a.z - b.z); }

bool PathInvalid(const NavMeshAgent* a) { return a->pathStatus() == engine::NavMeshPathStatus::PathInvalid; }

// A new walk lifts the stop an idle spell left on the agent; kept, the walker
// would hold its path and never move.
void SendAgent(NavMeshAgent* a, const Vector3& to) {
  // Cleared before the destination is set, for the Idle mode and NavMeshOFF both leave this stop
  // on an agent that had a path.
  a->isStopped = false;
  a->SetDestination(to);
}

}  // namespace

// Keeps the texts already logged in a list on this brain, so a message repeated each step appears
// once. Two brains can each log the same text.
void CharacterAI::LogOnce(const std::string& what) {
  if (std::find(m_LoggedNames.begin(), m_LoggedNames.end(), what) != m_LoggedNames.end()) return;
  m_LoggedNames.push_back(what);
  engine::Debug::Log(gameObject()->name + ": " + what);
}

// Sets the mode and the shared flags first, then does the work of the mode entered. Agent_Target
// must be right before the call for Defend. Most cases leave the queued move and action alone, so
// a caller may queue something before or after.
void CharacterAI::ChangeMoveMode(MoveMode movemode) {
  // Each entry into Defend forgets earlier requests to share a car, seat, bed or order.
  if (movemode == MoveMode::Defend)
    isDefendCharaDrive = isDefendCharaSit = isDefendCharaSleep = isDefendCharaOrder = false;
  isMoveMode = movemode;
  RunawayStartFlag = false;
  GotoCnt = 0;
  SitDisableColFlag = false;
  auto* cc = m_RigidbodyCC.get();
  // False also when there is no ragdoll component at all, in which case stopAbilities does
  // nothing.
  const bool ragdollIdle = m_RagdollGenerater && !m_RagdollGenerater->isRagDoll;
  auto stopAbilities = [&] {
    if (ragdollIdle && cc) cc->TryStopAllAbilities();
  };
  NavMeshAgent* agent = m_NavMeshAgent.get();
  switch (movemode) {
    case MoveMode::Idle:
      stopAbilities();
      isActionMode = ActionMode::None;
      // The path is kept and only paused; SendAgent lifts the pause when the next walk starts.
      if (agent && agent->enabled() && agent->hasPath()) agent->isStopped = true;
      Patrol = false;
      SitFlag = false;
      break;
    case MoveMode::Chase:
      // Ended directly, since stopAbilities may do nothing for a body without an idle ragdoll.
      if (Sit* sit = GetComponent<Sit>(); sit && sit->IsActive()) sit->StopAbility();
      stopAbilities();
      NavMeshSwitch(true, true);
      isActionMode = ActionMode::None;
      Patrol = false;
      SitFlag = false;
      break;
    case MoveMode::Attack:
      if (CharacterStatus* st = m_CharacterStatus.get()) st->SetShapeAnger(0);
      stopAbilities();
      // Without an attacker the earlier target stays.
      if (GameObject* a = GetAttacker()) Agent_Target = a->transform();
      BattleBGMCheck();
      if (ragdollIdle) CharaView(true);
      CheckMoodParticle();
      isActionMode = ActionMode::None;
      Patrol = false;
      if (agent) {
        // The agent stops writing the body's position. Its simulated position is then set to the
        // body's and its velocity cleared, so that it does not drift away during the fight.
        agent->updatePosition = false;
        if (agent->isActiveAndEnabled()) {
          agent->SetNextPosition(transform()->position());
          agent->SetVelocity(Vector3::zero());
        }
      }
      SitFlag = false;
      break;
    case MoveMode::Goto: {
      if (!m_Sit) m_Sit = GetComponent<Sit>();
      // Read before the abilities are stopped, because afterwards the seat would no longer show as
      // active and CharaView would be skipped.
      const bool sat = m_Sit && m_Sit->IsActive();
      // Unlike the other modes, Goto stops abilities whatever the ragdoll state, so a seated body
      // gets up before it walks.
      if (cc) cc->TryStopAllAbilities();
      SitFlag = false;
      // Standing up frees the body's motion; out of sight it walks on frozen,
      // as hidden bodies do, rather than with its physics running unseen.
      const GameObject* mesh = Mesh_.get();
      if (sat && mesh && !mesh->activeSelf() && !isDied && !isCarDrive && !isFrozen() && !Dead()) CharaView(false);
      break;
    }
    case MoveMode::Defend:
      // With neither a target nor a character the mode is still Defend, but no walk is prepared;
      // Defend then gives the duty up if DefendHuman is set.
      if (!Agent_Target && !DefendCharacter) break;
      stopAbilities();
      NavMeshSwitch(true, true);
      // A slow walker could not keep up: 0.6 becomes 3, while 1.5 is left as it is.
      if (agent && agent->speed < 1.0f) agent->speed = 3.0f;
      isActionMode = ActionMode::None;
      // The walking target wins over the stored character, so whoever enters Defend must have
      // aimed at the body to defend.
      if (Transform* t = Agent_Target.get()) DefendCharacter = t->gameObject();
      if (GameObject* d = DefendCharacter.get())
        if (auto* st = d->GetComponent<CharacterStatus>()) st->AddDefenderChara(gameObject());
      Patrol = false;
      SitFlag = false;
      break;
    case MoveMode::PathMotion:
      // The spline drives the body from here, so the agent's path and the walking target are
      // dropped below.
      if (auto* spline = m_splineMove.get()) spline->StartMove();
      nextMoveMode = MoveMode::None;
      NavReturned = false;
      if (agent && agent->isActiveAndEnabled()) agent->ResetPath();
      Agent_Target.reset();
      SitFlag = false;
      break;
    case MoveMode::Return:
      AttackerReset();
      nextMoveMode = MoveMode::PathMotion;
      // Enabled first, since the test below lets only an active agent receive a destination.
      if (agent) agent->SetEnabled(true);
      if (DefendHuman)
        if (GameObject* d = DefendCharacter.get()) Agent_Target = d->transform();
      // A set DefendPoint wins over the defended character as the place to go back to.
      if (DefendPoint) Agent_Target = DefendPoint;
      if (agent && Agent_Target && agent->isActiveAndEnabled()) SendAgent(agent, Agent_Target->position());
      Patrol = false;
      SitFlag = false;
      break;
    case MoveMode::Action:
      // With nothing queued the mode is Action already, but the current action and the patrol flag
      // stay as they were.
      if (nextActionMode == ActionMode::None) break;
      isActionMode = nextActionMode;
      nextActionMode = ActionMode::None;
      Patrol = false;
      break;
    case MoveMode::Runaway:
      // The defended body's list is updated before the handle is reset, as afterwards it could no
      // longer be reached.
      if (DefendHuman) {
        if (GameObject* d = DefendCharacter.get())
          if (auto* st = d->GetComponent<CharacterStatus>()) st->RemoveDefenderChara(gameObject());
        DefendCharacter.reset();
        DefendHuman = false;
        if (PurposeModeOriginal != PurposeMode::None) isPurposeMode = PurposeModeOriginal;
      }
      // isMoveMode is already Runaway at this point, so this call hides all the marks.
      CheckMoodParticle();
      stopAbilities();
      nextMoveMode = MoveMode::None;
      NavReturned = false;
      nextActionMode = ActionMode::None;
      Patrol = false;
      SitFlag = false;
      break;
    default:
      SitFlag = false;
      break;
  }
}

// Takes whatever is queued, or finishes the current timetable entry. Returns true only when
// nothing was queued and the route is over or absent. A fleeing brain is left untouched, with its
// queue.
bool CharacterAI::CheckComplite() {
  if (isMoveMode == MoveMode::Runaway) return false;
  auto restoreGreeting = [&] {
    // Only 0 and 1 are stored settings; with another value the chat keeps what it has.
    if (ComeNearTalk_Original == 1 || ComeNearTalk_Original == 0)
      if (auto* chat = m_ChatEvent.get()) chat->ComeNearTalk = ComeNearTalk_Original == 1;
    ChatCnt = 0;
    ChatWait = 0;
  };
  if (nextMoveMode != MoveMode::None) {
    // Goes first, so when a move and an action are both queued the move's setup is done and the
    // action then takes over the mode.
    ChangeMoveMode(nextMoveMode);
  } else if (nextActionMode == ActionMode::None && (!Patrol || PatrolEnd)) {
    isMoveMode = MoveMode::None;
    // Done before the timetable advances, so it cannot overwrite what the next entry sets up.
    restoreGreeting();
    if (CharacterAI_Time* timetable = m_AI_time.get()) {
      // The entry is marked complete before Next is asked for the following one.
      timetable->SetComplete();
      timetable->Next(false);
    }
    return true;
  }
  // Whatever was queued has now been taken: the queue is cleared in both cases.
  if (nextActionMode != ActionMode::None) {
    isMoveMode = MoveMode::Action;
    isActionMode = nextActionMode;
  }
  nextMoveMode = MoveMode::None;
  nextActionMode = ActionMode::None;
  restoreGreeting();
  return false;
}

// Brings the body to rest in each system that can move it: friction and controller, rigidbody,
// animator inputs and the fall ability. Missing components are skipped, and the argument is
// ignored.
void CharacterAI::StopMove(bool /*Play*/) {
  if (auto* cc = m_RigidbodyCC.get()) cc->SetPhysicMaterialMaxFriction();
  if (auto* rb = m_Rigidbody.get()) {
    // Velocities are set only on a dynamic body; a kinematic one is not driven by them.
    if (!rb->isKinematic()) {
      rb->SetVelocity(Vector3::zero());
      rb->SetAngularVelocity(Vector3::zero());
    }
    rb->ResetInertiaTensor();
  }
  if (auto* mon = m_AnimatorMonitor.get()) {
    // Without zeroed inputs the animator could go on playing the walk on a standing body.
    mon->SetHorizontalInputValue(0);
    mon->SetForwardInputValue(0);
    mon->SetYawValue(0);
  }
  if (auto* cc = m_RigidbodyCC.get()) cc->StopMovement();
  if (auto* fall = m_Fall.get(); fall && fall->IsActive()) fall->StopAbility(true);
}

// Remembers the target even when no walk can start. An agent or bridge that is off is switched on
// only in NavMesh patrol mode; in the other modes the call ends after storing the target.
void CharacterAI::NavMeshStart(Transform* trm) {
  Agent_Target = trm;
  NavMeshAgent* agent = m_NavMeshAgent.get();
  auto* cc = m_RigidbodyCC.get();
  // Only one of them may move the body: the agent writes the position only when the controller is
  // off.
  if (agent) agent->updatePosition = !(cc && cc->enabled());
  auto* bridge = m_AgentBridge.get();
  if (!agent || !agent->enabled() || (bridge && !bridge->enabled())) {
    if (isPatrolMode != PatrolMode::NavMesh) return;
    NavMeshSwitch(true, true);
  }
  if (isPatrolMode != PatrolMode::NavMesh || !agent || !trm) return;
  agent->SetEnabled(true);
  // A body whose path is invalid is put on the nearest mesh point within 2 units before it asks
  // for a path.
  if (PathInvalid(agent)) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(transform()->position(), hit, 2.0f, engine::NavMesh::AllAreas))
      agent->Warp(hit.position);
  }
  // An agent off the mesh cannot take a destination, so the request is left out; PatrolStep
  // repeats it later in NavMesh mode.
  if (agent->isOnNavMesh()) SendAgent(agent, trm->position());
}

// Turns mesh walking on in one of two forms and ignores both arguments. A body that is not frozen
// walks through its controller with the agent only guiding; a frozen one that has a path is moved
// by the agent itself. A frozen body without a path gets only its agent enabled.
void CharacterAI::NavMeshSwitch(bool /*SW*/, bool /*AnimatorSW*/) {
  NavMeshAgent* agent = m_NavMeshAgent.get();
  if (!agent) return;
  agent->SetEnabled(true);
  auto* cc = m_RigidbodyCC.get();
  auto* bridge = m_AgentBridge.get();
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (!isFrozen()) {
    // Brings the agent's simulated position to the body, which may have moved while the agent was
    // off.
    if (agent->isActiveAndEnabled()) agent->SetNextPosition(transform()->position());
    if (bridge) bridge->SetEnabled(agent->enabled());
    if (rb) rb->SetIsKinematic(false);
    if (cc) cc->SetEnabled(true);
    agent->updatePosition = !(cc && cc->enabled());
    // The capsule comes back only with a dynamic body under gravity, so one switched off on
    // purpose for a kinematic walk stays off.
    if (auto* cap = m_CapsuleCollider.get(); cap && rb && !rb->isKinematic() && rb->useGravity() && !cap->enabled()) {
      cap->SetEnabled(true);
      cap->SetIsTrigger(false);
    }
    if (m_Animator) m_Animator->SetEnabled(true);
    // The spline would go on pulling the body along its own path against the agent.
    if (auto* spline = m_splineMove.get()) spline->Stop();
    if (auto* r = m_IsRendered.get()) r->isNavMesh = true;
  } else if (agent->enabled() && agent->hasPath()) {
    // With the controller, bridge and animator off, the agent must write the position, or the body
    // would stand still.
    agent->updatePosition = true;
    if (bridge) bridge->SetEnabled(false);
    if (cc) cc->SetEnabled(false);
    if (m_Animator) m_Animator->SetEnabled(false);
  }
}

void CharacterAI::NavMeshOFF() {
  if (auto* agent = m_NavMeshAgent.get()) {
    // The stop is set while the agent is still enabled, as a disabled one does not accept it. The
    // path test avoids touching an agent that has nothing to stop.
    if (agent->hasPath()) agent->isStopped = true;
    agent->updatePosition = false;
    agent->SetEnabled(false);
  }
  if (auto* bridge = m_AgentBridge.get()) bridge->SetEnabled(false);
  if (auto* r = m_IsRendered.get()) r->isNavMesh = false;
}

// Keeps the brain's own factor and the agent's speed in step: 0.5 gives the agent 1.5.
void CharacterAI::SetSpeed(float spd) {
  Speed = spd;
  if (auto* agent = m_NavMeshAgent.get()) agent->speed = 3.0f * spd;
}

// False makes the body kinematic and its capsule a trigger, so it passes through furniture on the
// way to a seat; true undoes both.
void CharacterAI::ActiveCol(bool bl) {
  if (auto* rb = m_Rigidbody.get()) {
    rb->SetIsKinematic(!bl);
    // Turned to a trigger out of sight, a frozen body stays frozen: else its
    // hidden walk to a seat would wake the controller and the physics unseen.
    const engine::GameObject* mesh = Mesh_.get();
    const bool keepFrozen = !bl && isFrozen() && mesh && !mesh->activeSelf();
    rb->SetConstraints(keepFrozen ? engine::RigidbodyConstraints::FreezeAll
                                  : engine::RigidbodyConstraints::FreezeRotation);
  }
  if (auto* cap = m_CapsuleCollider.get()) cap->SetIsTrigger(!bl);
}

// The index -1 makes PatrolStep run its start block again. The route itself, the Patrol flag and
// the mode are left to the caller.
void CharacterAI::ResetPatrol() {
  PatrolEnd = false;
  isPatroled = -1;
  MoveComplite = false;
}

void CharacterAI::FaceFlat(const Vector3& target) {
  Transform* t = transform();
  Vector3 d = target - t->position();
  d.y = 0;
  // A target straight above, below or at the body has no flat direction, so the rotation stays as
  // it is.
  if (d.sqrMagnitude() > 1e-8f) t->SetRotation(engine::Quaternion::LookRotation(d.normalized()));
}

void CharacterAI::MoveTowardsFlat(const Vector3& target, float maxStep) {
  Transform* t = transform();
  const Vector3 from = t->position();
  Vector3 to{target.x, from.y, target.z};
  Vector3 d = to - from;
  const float len = d.magnitude();
  // The step stops at the target instead of passing it, and a zero length is not divided by. With
  // 5 units to go and a step of 2 the factor is 0.4.
  const Vector3 at = len <= maxStep || len < 1e-6f ? to : from + d * (maxStep / len);
  t->SetPosition(at);
  // Written to the rigidbody too, so that physics does not carry on from the old position.
  if (auto* rb = m_Rigidbody.get()) rb->SetPosition(at);
}

// ---- patrol walker

void CharacterAI::PatrolStep() {
  // One fixed step of the route in three stages: a start block run while isPatroled is -1, the
  // walk in the current patrol mode, and the arrival test, which moves to the next point or ends
  // the route.
  const float dt = engine::Time::fixedDeltaTime();
  if (PatrolPoint.empty() || Dead() || PatrolEnd) return;
  NavMeshAgent* agent = m_NavMeshAgent.get();
  auto* cc = m_RigidbodyCC.get();
  auto* bridge = m_AgentBridge.get();
  const bool ccOn = cc && cc->enabled();
  if (isPatroled == -1) {
    // A one-time request from DefendStart, cleared as soon as it is used.
    if (NavMeshFlag) {
      isPatrolMode = PatrolMode::NavMesh;
      NavMeshFlag = false;
    }
    if (Sit* sit = GetComponent<Sit>(); sit && sit->IsActive()) {
      sit->StopAbility();
      if (cc)
        for (auto* g : cc->GetAbilities<packages::controller::Generic>())
          if (g->IsActive()) g->StopAbility();
    }
    isPatroled = 0;
    Agent_Target = PatrolPoint[0];
    if (isPatrolMode == PatrolMode::NavMeshRandom) {
      // The random pick is kept in this brain's own route; the timetable
      // entry's list and other brains' lists stay as they were.
      const int pick = engine::Random::Range(0, static_cast<int>(PatrolPoint.size()));
      PatrolPoint[0] = PatrolPoint[static_cast<size_t>(pick)];
      Agent_Target = PatrolPoint[0];
      // An empty second slot ends the route after the picked point, because the arrival code
      // treats an empty handle as the end. The pick was copied to the front first, so clearing
      // slot 1 loses nothing even if it was picked.
      if (PatrolPoint.size() > 1) PatrolPoint[1].reset();
      isPatrolMode = PatrolMode::NavMesh;
    }
    bool skip = false;
    // With the agent off, only NavMesh mode turns it on; other modes skip the mesh setup.
    if (!agent || !agent->enabled()) {
      if (isPatrolMode == PatrolMode::NavMesh)
        NavMeshSwitch(true, true);
      else
        skip = true;
    }
    if (!skip) {
      if (isPatrolMode == PatrolMode::NavMesh && agent) {
        // Searches 4 units around the body, twice as far as NavMeshStart does, and puts it on the
        // mesh.
        if (PathInvalid(agent)) {
          engine::NavMeshHit hit;
          if (engine::NavMesh::SamplePosition(transform()->position(), hit, 4.0f, engine::NavMesh::AllAreas)) {
            agent->Warp(hit.position);
            if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
          }
        }
        agent->SetEnabled(true);
        if (Transform* target = Agent_Target.get(); target && agent->isOnNavMesh())
          SendAgent(agent, target->position());
      } else if (auto* r = m_IsRendered.get()) {
        r->isNavMesh = false;
      }
    }
    if (auto* c = m_RigidbodyCC.get()) {
      if (isActionMode == ActionMode::DanceRotate) c->TryStartGenericAnime("DanceRotate", "DanceRotate", true, true, false);
      if (isActionMode == ActionMode::Dancing) c->TryStartGenericAnime("Dancing", "Dancing", true, true, false);
    }
  }
  Transform* target = Agent_Target.get();
  // A squared distance. Without a target it reads 0, which would look like arrival, so the arrival
  // stage tests the target first.
  distance = target ? (target->position() - transform()->position()).sqrMagnitude() : 0.0f;
  switch (isPatrolMode) {
    case PatrolMode::NavMesh:
      if (agent) {
        // Renewed each step, as the controller can be switched on or off during a walk.
        agent->updatePosition = !ccOn;
        // A request that found no path (the mesh not there yet, the body off
        // it) is made again rather than leaving the walker standing for good.
        if (target && distance >= kArrive && agent->isActiveAndEnabled() && !agent->pathPending() &&
            !agent->hasPath()) {
          engine::NavMeshHit hit;
          if (!agent->isOnNavMesh() &&
              engine::NavMesh::SamplePosition(transform()->position(), hit, 4.0f, engine::NavMesh::AllAreas))
            agent->Warp(hit.position);
          if (agent->isOnNavMesh()) SendAgent(agent, target->position());
        }
      }
      break;
    case PatrolMode::Point:
      // The body is steered straight in this mode, so the agent and its bridge are kept off and
      // cannot pull it elsewhere.
      if (agent) agent->SetEnabled(false);
      if (bridge) bridge->SetEnabled(false);
      if (m_Animator) m_Animator->SetEnabled(ccOn);
      if (target && distance > kArrive) PointSteer(dt);
      SamePositionCheck();
      break;
    default:
      break;
  }
  // Arrival.
  target = Agent_Target.get();
  // While PatrolCnt is above zero the walker stays at its present point.
  if (!target || PatrolCnt > 0) return;
  bool arrived = false;
  // The limit is squared, so arrival is about 1.2 units away. Exactly on the limit, Point mode
  // accepts, while NavMesh mode also wants a complete path.
  if (isPatrolMode == PatrolMode::NavMesh)
    arrived = distance < kArrive ||
              (distance == kArrive && agent && agent->pathStatus() == engine::NavMeshPathStatus::PathComplete);
  else if (isPatrolMode == PatrolMode::Point)
    arrived = distance <= kArrive;
  if (!arrived) return;
  // On a route of three points the third arrival makes the index 3: a looping route goes back to
  // 0, any other ends. An empty handle in the middle ends it early in the same way.
  ++isPatroled;
  if (isPatroled >= static_cast<int>(PatrolPoint.size()) || !PatrolPoint[static_cast<size_t>(isPatroled)]) {
    if (PatrolLoop) {
      isPatroled = 0;
    } else {
      // Set before CheckComplite, which advances the timetable only when the route is over and
      // nothing is queued.
      PatrolEnd = true;
      MoveComplite = true;
      isMoveMode = MoveMode::None;
      Patrol = false;
      if (cc && cc->enabled()) StopMove(false);
      // The agent lets go of the point as well: left with its path it would
      // press on for good where others share the point, and never rest.
      if (agent && agent->isActiveAndEnabled() && agent->hasPath()) agent->ResetPath();
      // A walk made with the collider off gets its solid body back on arrival, but only if both
      // marks of that walk are still set.
      if (SitDisableColFlag && isActionMode == ActionMode::ColliderOff) {
        SitDisableColFlag = false;
        ActiveCol(true);
        isActionMode = ActionMode::None;
      }
      // Must be the last act here: it may start the next entry with a new route, which the lines
      // below would otherwise change.
      CheckComplite();
      return;
    }
  }
  Transform* next = PatrolPoint[static_cast<size_t>(isPatroled)].get();
  if (!next) return;
  Agent_Target = next;
  if (isPatrolMode == PatrolMode::NavMesh) {
    if (!agent || !agent->enabled()) NavMeshSwitch(true, true);
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) SendAgent(agent, next->position());
    return;
  }
  if (LoopControl) {
    FaceFlat(next->position());
    // One jump per arrival, not scaled by the time step: with Speed 1 and idSpeed 2 it covers up
    // to 9 units.
    MoveTowardsFlat(next->position(), Speed + 4.0f * static_cast<float>(idSpeed));
    LoopControlRangeEnterCheck(m_CullDistance);
  } else if (!(cc && cc->enabled())) {
    TrmHosei();
  }
}

// Steers straight at the target in Point mode. Without a working controller, in a rotating dance
// or with a kinematic body it moves the transform directly; otherwise it feeds the controller.
void CharacterAI::PointSteer(float dt) {
  Transform* target = Agent_Target.get();
  if (!target) return;
  auto* cc = m_RigidbodyCC.get();
  engine::Rigidbody* rb = m_Rigidbody.get();
  engine::CapsuleCollider* cap = m_CapsuleCollider.get();
  const bool trigger = cap && cap->isTrigger();
  if (!(cc && cc->enabled()) || isActionMode == ActionMode::DanceRotate || (rb && rb->isKinematic())) {
    FaceFlat(target->position());
    // A walk by position would push against colliders, so the body turns kinematic and its capsule
    // goes off. A trigger capsule does not block, and a rotating dancer keeps its physics as it
    // is.
    if (isActionMode != ActionMode::DanceRotate && !trigger) {
      if (rb) rb->SetIsKinematic(true);
      if (cap) cap->SetEnabled(false);
    }
    // With a step of 0.02, Speed 1 and LoopControlBai 1 this is 0.08 units.
    MoveTowardsFlat(target->position(), dt * Speed * 4.0f * static_cast<float>(LoopControlBai));
    pos = transform()->position();
    if (LoopControl) LoopControlRangeEnterCheck(m_CullDistance);
    return;
  }
  Vector3 local = transform()->InverseTransformPoint(target->position());
  local.y = 0;
  // Farther than one unit away the input has full length; nearer it shrinks with the distance, so
  // the body slows as it comes close.
  if (local.magnitude() > 1.0f) local = local.normalized();
  if (!trigger) {
    if (rb) rb->SetIsKinematic(false);
    if (cap) cap->SetEnabled(true);
  }
  // The controller takes input in the body's own axes, hence the conversion above: a target behind
  // gives a negative forward value.
  cc->Move(local.x * Speed, local.z * Speed, transform()->rotation());
}

// ---- seat and home walks

void CharacterAI::SeatWalk(Transform* seat) {
  // Sets up a route of one point, the seat, with sitting queued for the arrival. A null seat
  // changes nothing.
  if (!seat) return;
  if (SitObject* s = seat->GetComponent<SitObject>()) SitEventObj = s;
  Agent_Target = seat;
  ResetPatrol();
  // The walk is the seat alone: writing it over the first point of whatever
  // route the brain held would walk on to that route's later points after sitting.
  PatrolPoint = {engine::Handle<Transform>(seat)};
  Patrol = true;
  // The body must pass through the chair and table to reach the seat point.
  ActiveCol(false);
  ChangeMoveMode(MoveMode::Goto);
  // Being queued, this keeps CheckComplite from advancing the timetable on arrival: it enters the
  // Action mode with Sit instead.
  nextActionMode = ActionMode::Sit;
}

// Walks home over the navigation mesh as a route of one point. It sets up the route by hand and
// then starts the agent at once, without waiting for PatrolStep.
void CharacterAI::HomeWalk() {
  const CharacterStatus* st = m_CharacterStatus.get();
  Transform* home = st ? st->HomePoint.get() : nullptr;
  if (!home) {
    // Without a home the entry cannot be walked: it is done, not retried every step.
    LogOnce("no home point");
    ChangeMoveMode(MoveMode::None);
    CheckComplite();
    return;
  }
  PatrolEnd = false;
  isPatroled = -1;
  Agent_Target = home;
  MoveComplite = false;
  // The brain's own route: the list a timetable entry handed over is not written.
  PatrolPoint = {engine::Handle<Transform>(home)};
  Patrol = true;
  // Has to be set before NavMeshStart, which does not wake a switched-off agent in another patrol
  // mode.
  isPatrolMode = PatrolMode::NavMesh;
  ChangeMoveMode(MoveMode::Goto);
  NavMeshStart(home);
  // Below the arrival distance of about 1.2 units, so the agent does not stop before the point
  // counts as reached.
  if (auto* agent = m_NavMeshAgent.get()) agent->stoppingDistance = 0.6f;
  static const char* const kBye[] = {"じゃあね。", "バイバイ。", "さよなら。", "お疲れー。"};
  // Only stored as the greeting here, not spoken.
  if (auto* chat = m_ChatEvent.get()) chat->str_Aisatu = kBye[engine::Random::Range(0, 4)];
}

// ---- walking at a target

void CharacterAI::AllMove() {
  // One fixed step of walking at Agent_Target. A seated follower may end it early; otherwise it
  // uses the agent where a path exists, the straight Goto where the way is open, and finally the
  // stuck check.
  const float dt = engine::Time::fixedDeltaTime();
  NavMeshAgent* agent = m_NavMeshAgent.get();
  auto* cc = m_RigidbodyCC.get();
  // A seated follower stays put while its character sits, sleeps or drives, or
  // is near; otherwise it stands up and follows.
  if ((isMoveMode == MoveMode::Defend || isPurposeMode == PurposeMode::Defender) && DefendHuman) {
    if (!m_Sit) m_Sit = GetComponent<Sit>();
    Sit* sit = m_Sit.get();
    Sleep* sleep = GetComponent<Sleep>();
    const bool sitting = sit && sit->IsActive(), sleeping = sleep && sleep->IsActive();
    if (SitFlag || sitting || sleeping) {
      const GameObject* followed = DefendCharacter.get();
      const bool near =
          followed && (followed->transform()->position() - transform()->position()).sqrMagnitude() < 50.0f;
      // Leaves the whole step, the stuck timer included, so a seated follower is not taken for a
      // stuck one. Near means within the root of 50, about 7 units.
      if (isDefendCharaSleep || isDefendCharaSit || isDefendCharaDrive || near) return;
      if (sitting) sit->StopAbility();
      if (sleeping) sleep->StopAbility();
      SitFlag = false;
    }
  }
  Transform* target = Agent_Target.get();
  if (target && agent && (agent->enabled() || !agent->hasPath()) && !agent->pathPending()) {
    if (isMoveMode == MoveMode::Chase) {
      AttackOnMovingCnt += dt;
      // During a chase an armed brain attacks about every 2 seconds without stopping. Unarmed, the
      // counter is not reset, so the weapon flag is looked at each step from then on.
      if (AttackOnMovingCnt > 2.0f) {
        if (!HasWeaponChecked) HasWeaponCheck();
        if (HasWeapon) {
          AttackOnMovingCnt = 0;
          waitcnt = AttackWait + 1;
          Attack();
        }
      }
    }
    bool useAgent = true;
    // Straight walking is considered only when the agent has no usable path and no route is being
    // walked, since a route belongs to PatrolStep.
    if ((!agent->enabled() || !agent->hasPath() || agent->pathPending()) && !Patrol) {
      if (GotoCnt > 0) {
        --GotoCnt;
        Goto();
        useAgent = false;
      } else {
        const Vector3 from = transform()->position() + Vector3{0, 1, 0};
        const Vector3 to = target->position() + Vector3{0, 1, 0};
        // Bodies and breakable objects on these layers do not count as blocking the line.
        const int mask = ~engine::LayerMask::GetMask({"Player", "Enemy", "DestroyObject"});
        const bool blocked = engine::Physics::Linecast(from, to, mask);
        SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
        const bool playerAbove = sm && sm->My - transform()->position().y > 1.0f;
        // The height test holds back only a body without its controller, because MoveTowardsFlat
        // keeps the body at its own height and could not climb.
        if (!blocked && !(!(cc && cc->enabled()) && playerAbove)) {
          // One clear line serves for ten steps: this one and nine more, which skip the cast.
          GotoCnt = 10;
          --GotoCnt;
          Goto();
          useAgent = false;
        }
      }
    }
    if (useAgent) {
      const Vector3 tp = target->position();
      // A new path is asked for only when the target has moved or the agent has no corners to
      // follow; asking each step would keep restarting the search.
      if (tp != Agent_TargetPosOld || agent->path().corners.empty()) {
        agent->SetEnabled(true);
        if (!PathInvalid(agent)) {
          const bool ccOn = cc && cc->enabled();
          if (auto* bridge = m_AgentBridge.get()) bridge->SetEnabled(ccOn);
          agent->updatePosition = !ccOn;
          if (ccOn && agent->isActiveAndEnabled()) {
            // The controller moves the body here, so the agent's simulated position is set back to
            // it before the new path is computed.
            agent->SetNextPosition(transform()->position());
            agent->SetVelocity(Vector3::zero());
          }
        }
        if (agent->isActiveAndEnabled() && agent->isOnNavMesh()) SendAgent(agent, tp + Vector3{0, 0.1f, 0});
        // Stored even if the agent was off the mesh; the empty corner list then brings the next
        // step back here.
        Agent_TargetPosOld = tp;
      }
    }
  } else if (target && !agent) {
    Goto();
  }
  // Stuck check every 2 s.
  TimePositionSame += dt;
  if (TimePositionSame <= kMoveStuckTime) return;
  TimePositionSame = 0;
  const Vector3 here = transform()->position();
  // The reference point moves only when enough way was made, so slow progress adds up: 0.6 and
  // then 0.6 more passes on the second check.
  if (FlatManhattan(here, PositionSame) > kStuckWay) {
    PositionSame = here;
    return;
  }
  // A brain with a path, or without a route, is left alone unless it defends or attacks; then the
  // pause is used to look for an attacker.
  if ((agent && agent->hasPath()) || !Patrol) {
    if (isMoveMode != MoveMode::Defend && isMoveMode != MoveMode::Attack) return;
    // With the controller off nothing else moves the body, so the agent is allowed to.
    if (agent && !(cc && cc->enabled()) && agent->hasPath()) agent->updatePosition = true;
    AttackerCheck();
    if (!HasWeaponChecked) HasWeaponCheck();
    if (GetAttacker() && HasWeapon) {
      ChangeMoveMode(MoveMode::Attack);
    } else if (isMoveMode == MoveMode::Defend && !(agent && agent->hasPath()) && DefendCharacter && HasWeapon) {
      NavMeshStart(DefendCharacter->transform());
    }
    return;
  }
  // A stuck route walker heads for the point after the current one. The index is not raised: stuck
  // at 1, it walks to point 2, and arriving there raises the index to 2, whose point is then
  // already reached.
  const int next = isPatroled + 1;
  if (next >= 0 && next < static_cast<int>(PatrolPoint.size()) && PatrolPoint[static_cast<size_t>(next)]) {
    StopMove(false);
    isPatrolMode = PatrolMode::NavMesh;
    NavMeshStart(PatrolPoint[static_cast<size_t>(next)].get());
  }
}

// A straight walk for when the agent has no path. It gives way as soon as a path is ready, and
// clearing GotoCnt ends the run of steps AllMove had granted.
void CharacterAI::Goto() {
  const float dt = engine::Time::fixedDeltaTime();
  NavMeshAgent* agent = m_NavMeshAgent.get();
  if (agent && agent->hasPath() && !agent->pathPending()) {
    GotoCnt = 0;
    return;
  }
  // Off during the straight walk so it does not pull the body; AllMove enables it again when it
  // next asks for a path.
  if (agent) agent->SetEnabled(false);
  if (auto* bridge = m_AgentBridge.get()) bridge->SetEnabled(false);
  Transform* target = Agent_Target.get();
  if (!target) return;
  distance = (target->position() - transform()->position()).sqrMagnitude();
  auto* cc = m_RigidbodyCC.get();
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (distance > kArrive) {
    // Without a controller, or with a kinematic body, the position is moved directly: 0.04 units
    // for a step of 0.02 at Speed 1.
    if (!(cc && cc->enabled()) || (rb && rb->isKinematic())) {
      FaceFlat(target->position());
      MoveTowardsFlat(target->position(), dt * Speed * 2.0f);
    } else {
      Vector3 local = transform()->InverseTransformPoint(target->position());
      local.y = 0;
      if (local.magnitude() > 1.0f) local = local.normalized();
      engine::CapsuleCollider* cap = m_CapsuleCollider.get();
      if (!(cap && cap->isTrigger())) {
        if (rb) rb->SetIsKinematic(false);
        if (cap) cap->SetEnabled(true);
      }
      // A zero speed would leave the body standing. The value is written back to the member, so it
      // lasts beyond this step.
      if (Speed <= 0) Speed = 1.0f;
      cc->Move(local.x * Speed, local.z * Speed * 2.0f, transform()->rotation());
    }
    if (agent) agent->updatePosition = !(cc && cc->enabled());
  } else if (cc && cc->enabled()) {
    if (agent) agent->updatePosition = false;
    // Near the target the controller has to be stopped, or the last input would carry the body on.
    StopMove(false);
  }
}

// The stuck check of the Point walker, tried from the mildest remedy to the strongest. It shares
// its timer and reference position with the check in AllMove.
void CharacterAI::SamePositionCheck() {
  TimePositionSame += engine::Time::fixedDeltaTime();
  if (TimePositionSame <= kPatrolStuckTime) return;
  TimePositionSame = 0;
  Transform* t = transform();
  const Vector3 here = t->position();
  if (FlatManhattan(here, PositionSame) > kStuckWay) {
    PositionSame = here;
    return;
  }
  NavMeshAgent* agent = m_NavMeshAgent.get();
  // An agent left on another level is brought to the body's height, and that is all for this
  // round.
  if (agent && agent->isActiveAndEnabled() && std::fabs(agent->nextPosition().y - here.y) > 1.5f) {
    agent->SetNextPosition(here);
    return;
  }
  if (!Patrol || PatrolEnd || isPatrolMode == PatrolMode::NavMesh) {
    // Compares the numeric value, so the order of the PurposeMode values matters: only the first
    // two turn on an attacker here.
    if (static_cast<int>(isPurposeMode) < 2) {
      AttackerCheck();
      if (GetAttacker()) ChangeMoveMode(MoveMode::Attack);
    }
    return;
  }
  // A hidden body is put on its point.
  if (GameObject* mesh = Mesh_.get(); mesh && !mesh->activeSelf()) {
    if (Transform* target = Agent_Target.get()) {
      // Transform, rigidbody and controller each hold a position, so all are set; one left out
      // could bring the body back.
      t->SetPosition(target->position());
      if (auto* rb = m_Rigidbody.get()) rb->SetPosition(target->position());
      if (auto* cc = m_RigidbodyCC.get(); cc && cc->enabled()) cc->SetPosition(target->position());
    }
    return;
  }
  const int next = isPatroled + 1;
  // Stuck on the last point there is nothing to go on to, so the walker stays in its mode.
  if (next < 0 || next >= static_cast<int>(PatrolPoint.size()) || !PatrolPoint[static_cast<size_t>(next)]) return;
  // A visible body that cannot get through in a straight line continues over the navigation mesh,
  // heading for the next point.
  isPatrolMode = PatrolMode::NavMesh;
  Agent_Target = PatrolPoint[static_cast<size_t>(next)];
  StopMove(false);
  if (agent) {
    // An agent speed near zero would leave it stuck again, so it is raised to at least 1.
    agent->speed = std::max(agent->speed, 1.0f);
    agent->stoppingDistance = 0.5f;
  }
  NavMeshStart(PatrolPoint[static_cast<size_t>(next)].get());
}

// ---- routes given by name

bool CharacterAI::SetPatrolRoute(const std::vector<std::string>& pointNames, PatrolMode mode, bool loop) {
  // Built apart from the current route and moved in only when each name was found. One missing
  // name rejects the whole route, but the loop goes on so that each missing name is logged.
  std::vector<engine::Handle<Transform>> route;
  bool ok = !pointNames.empty();
  if (pointNames.empty()) LogOnce("an empty route");
  for (const std::string& n : pointNames) {
    GameObject* go = GameObject::Find(n);
    if (!go) {
      LogOnce("route point \"" + n + "\" not found");
      ok = false;
      continue;
    }
    route.emplace_back(go->transform());
  }
  if (!ok) {
    // Waits where it stands.
    Patrol = false;
    ChangeMoveMode(MoveMode::None);
    StopMove(false);
    return false;
  }
  PatrolPoint = std::move(route);
  isPatrolMode = mode;
  PatrolLoop = loop;
  // Puts the index back to -1, so that PatrolStep starts from the first point of the new route.
  ResetPatrol();
  Patrol = true;
  ChangeMoveMode(MoveMode::Goto);
  return true;
}

void CharacterAI::GotoPosition(const Vector3& p) {
  // Rejects infinities as well as NaN, before a bad coordinate can reach the transform and the
  // navigation request. The current walk goes on unchanged.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    LogOnce("a goto point that is not a number");
    return;
  }
  // Routes hold transforms, not positions, so a helper object carries the point. It is made once
  // per brain and moved by later calls.
  if (!tmptrm) tmptrm = GameObject::Create(gameObject()->name + "_Goto");
  tmptrm->transform()->SetPosition(p);
  PatrolPoint = {engine::Handle<Transform>(tmptrm->transform())};
  isPatrolMode = PatrolMode::NavMesh;
  PatrolLoop = false;
  ResetPatrol();
  Patrol = true;
  ChangeMoveMode(MoveMode::Goto);
}

}  // namespace game
