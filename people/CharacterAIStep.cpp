// The brain's physics step: waits, showing or freezing the body by its distance
// from the player, the off-screen throttle, the own slot for slow work, falling
// out of the world, then movement and the queued mode.
#include <cmath>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/core/Hook.h"
#include "packages/controller/Health.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/AI_MovePointManager.h"
#include "people/ChairManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/CharacterBaseManager.h"
#include "people/ChatEvent.h"
#include "places/ItemSub.h"
#include "visibility/IsRendered.h"
#include "engine/core/Time.h"

namespace game {

using engine::Vector3;
using engine::Transform;
using PlaceID = SystemManager::PlaceID;

namespace {
// Height difference within which two people inside the school are on one floor.
constexpr float kFloorHeight = 2.0f;
// The hidden case and the floor under the frame-rate back-off.
constexpr float kMinDistance = 2.0f;
}  // namespace

int CharacterAI::CharacterNum() const {
  const CharacterStatus* st = m_CharacterStatus.get();
  return st ? st->ID : -1;
}

bool CharacterAI::Dead() const { return m_Health && m_Health->currentHealth() <= 0.0f; }

// Asked twice a step by every brain: while no body lies as a ragdoll the own
// body is not looked at.
bool CharacterAI::IsRagdoll() const {
  return RagdollFlag::Lying() > 0 && m_RagdollGenerater && m_RagdollGenerater->isRagDoll;
}

float CharacterAI::CullingDistance(int brainPlace, int playerPlace, float heightDifference, bool sniper,
                                   float farClip) {
  const auto brain = static_cast<PlaceID>(brainPlace);
  const auto player = static_cast<PlaceID>(playerPlace);
  if (brain == PlaceID::SchoolGround || brain == PlaceID::SchoolBaseBall) return 100.0f;
  if (brain == PlaceID::SchoolIn) {
    if (player == PlaceID::SchoolOut) return 8.0f;
    if (player == PlaceID::SchoolIn) return std::fabs(heightDifference) <= kFloorHeight ? 18.0f : 0.0f;
    return 18.0f;
  }
  if (brain == PlaceID::SchoolOut && player == PlaceID::SchoolIn) return 25.0f;
  if (player == PlaceID::SchoolIn) return 18.0f;
  return sniper ? farClip : 45.0f;
}

void CharacterAI::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // 1-3: waits.
  if (loopWait > 0) {
    --loopWait;
    return;
  }
  if (IsRagdoll()) return;
  if (StopTalkWait > 0) {
    StopMove(false);
    StopTalkWait -= dt;
    return;
  }
  // 4: the own step counter, 0..m_MaxCharacter.
  if (++frameCnt > m_MaxCharacter) frameCnt = 0;
  // 5: culling and throttle.
  if (!VisibleAlways && !CullingStep()) return;
  // 6-7.
  if (IsRagdoll()) return;
  if (WalkStop) {
    StopMove(false);
    return;
  }
  // 9: slow work in the own slot.
  const int num = CharacterNum();
  const bool slot = num == frameCnt || (frameCnt == 1 && MobAItimeLoad);
  if (slot && isMoveMode != MoveMode::Chase && isMoveMode != MoveMode::Attack && isMoveMode != MoveMode::Runaway &&
      !isDucking)
    OwnSlotStep();
  // A position that is not a number is mended every step, not only in the own
  // slot: 150 steps of steering from NaN would spread it to the agent and the body.
  Transform* t = transform();
  Vector3 p = t->position();
  if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
    PutBackOnGround({std::isnan(p.x) ? 0.0f : p.x, 1.0f, std::isnan(p.z) ? 0.0f : p.z});
    p = t->position();
  }
  // 10: fallen through the world.
  if (p.y < -10.0f) {
    PutBackOnGround({p.x, p.z > 345.0f ? 7.8f : 1.0f, p.z});
    engine::Rigidbody* rb = m_Rigidbody.get();
    engine::CapsuleCollider* cap = m_CapsuleCollider.get();
    if (rb && cap && rb->useGravity() && !rb->isKinematic() && !cap->enabled()) {
      cap->SetEnabled(true);
      cap->SetIsTrigger(false);
    }
  }
  // 11.
  if (isActionMode == ActionMode::ResetAbility) {
    if (auto* cc = m_RigidbodyCC.get()) cc->TryStopAllAbilities();
    isActionMode = ActionMode::None;
    CheckComplite();
  }
  if (isActionMode == ActionMode::ColliderOff) SitDisableColFlag = true;
  // 12-13.
  if (isMoveMode == MoveMode::Itagaki && ItagakiStep()) return;
  PreHandlers();
  if (Patrol) {
    PatrolStep();
    return;
  }
  // 14: dispatch.
  if (isMoveMode == MoveMode::Defend || isPurposeMode == PurposeMode::Defender) Defend();
  if (isMoveMode == MoveMode::Attack) Attack();
  if (isMoveMode == MoveMode::Chase || isMoveMode == MoveMode::Goto || isMoveMode == MoveMode::Defend ||
      isMoveMode == MoveMode::Return || isMoveMode == MoveMode::Runaway)
    AllMove();
  if (isMoveMode == MoveMode::Idle) {
    StopMove(false);
    isMoveMode = MoveMode::None;
    CheckComplite();
  }
  // 15-16.
  PendingModeStep();
  ActionCheck(isActionMode, true);
}

void CharacterAI::CullByDistance(SystemManager& sm) {
  const PlaceID brain = sm.NowPlace(pos);
  // Only a sniper sees as far as the camera does.
  const engine::Camera* cam = isSniper ? engine::Camera::main() : nullptr;
  float d = CullingDistance(static_cast<int>(brain), static_cast<int>(sm.m_CharaPlace), pos.y - sm.My, isSniper,
                            cam ? cam->farClipPlane : 45.0f);
  if (d > kMinDistance) d = std::max(kMinDistance, d + static_cast<float>(SystemManager::FpsMinusDistance));
  m_CullDistance = d;
  const bool visible = std::fabs(pos.x - sm.Mx) <= d && std::fabs(pos.z - sm.Mz) <= d;
  if (!visible)
    if (auto* ik = m_LookAtIK.get()) ik->SetEnabled(false);
  // A dead ragdoll is frozen where it lies (the ragdoll test first: the step
  // has just made it).
  if (!isDied && IsRagdoll() && Dead()) {
    isDied = true;
    if (auto* cap = m_CapsuleCollider.get()) {
      cap->SetEnabled(false);
      cap->SetIsTrigger(false);
    }
    // PENDING(RagdollGenerater): RagdollFreeze drops the ragdoll's joints and bodies here.
  }
  engine::GameObject* mesh = Mesh_.get();
  engine::GameObject* root = Root.get();
  if ((mesh && mesh->activeSelf() != visible) || (root && root->activeSelf() != visible)) {
    VisibleMesh(visible);
    if (!isDied && !isCarDrive) {
      CharaView(visible);
      if (visible) Invoke("IsRenderedCheck", 0.1f);
    }
  }
}

bool CharacterAI::CullingStep() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  pos = transform()->position();
  // Until the town manager's first frame the player's position is not known.
  if (sm && sm->Initialize) CullByDistance(*sm);
  // The throttle holds only a throttled brain: it acts in full on its own slot
  // and when its count-down runs out. A brain that is not throttled acts every
  // step.
  if (LoopControl) {
    --LoopControlNum;
    if (CharacterNum() != frameCnt && LoopControlNum != 0) {
      if (LoopControlNum < 0) LoopControlNum = LoopControlMax;
      return false;
    }
  }
  return true;
}

void CharacterAI::OwnSlotStep() {
  // The check after sitting down may come before the body is seated, and a
  // pose switches the animator on again: a seated body out of sight is settled
  // here as it would be there, unless a settling check is still due.
  if (engine::Animator* anim = m_Animator.get(); anim && anim->enabled() && !isDied && !isCarDrive) {
    const engine::GameObject* mesh = Mesh_.get();
    const Sit* sit = m_Sit ? m_Sit.get() : GetComponent<Sit>();
    if (mesh && !mesh->activeSelf() && sit && sit->IsActive() && sit->isSat &&
        !IsInvoking("SitAnimeOFFonNoRender") && !IsInvoking("AnimeOFF_NoRender"))
      CharaView(false);
  }
  CharacterStatus* st = m_CharacterStatus.get();
  if (st) {
    st->AddHungry(1);
    if (!st->items.empty() && st->items.front()) {
      const ItemSub::Type kind = st->items.front()->type;
      const bool mayEat = !isPlayerChara || EatFlag;
      if (kind == ItemSub::Type::Eat && st->Hungry > 5 && mayEat) {
        Eat();
      } else if ((kind == ItemSub::Type::Drink || kind == ItemSub::Type::Medicine) && st->Hungry > 1 && mayEat) {
        Drink();
      }
    }
  }
  if (CharacterAI_Time* timetable = m_AI_time.get(); timetable && isMoveMode != MoveMode::Defend) {
    // A catch-up when the clock jumped for this number, else a normal step.
    timetable->SlotStep();
    if (PatrolEnd && !Patrol && isActionMode == ActionMode::None && nextActionMode == ActionMode::None)
      CheckComplite();
  }
}

void CharacterAI::PutBackOnGround(const Vector3& at) {
  transform()->SetPositionAndRotation(at, engine::Quaternion::identity());
  if (auto* rb = m_Rigidbody.get()) {
    rb->SetPosition(at);
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
    rb->ResetInertiaTensor();
  }
  if (auto* agent = m_NavMeshAgent.get(); agent && agent->isActiveAndEnabled()) agent->SetNextPosition(at);
}

void CharacterAI::PendingModeStep() {
  bool taken = false;
  switch (nextMoveMode) {
    case MoveMode::Chase:
    case MoveMode::Defend: {
      if (isMoveMode == MoveMode::Attack && waitcnt > 0 && AttackTime < 6.0f) break;
      AttackTime = 0;
      Transform* target = Agent_Target.get();
      if (target && !ShootableWeaponFlag && (target->position() - transform()->position()).sqrMagnitude() > 1.0f) {
        ChangeMoveMode(MoveMode::Chase);
        nextMoveMode = MoveMode::None;
        taken = true;
      }
      break;
    }
    case MoveMode::Action:
      if (MoveComplite) {
        isActionMode = nextActionMode;
        nextActionMode = ActionMode::None;
        ChangeMoveMode(MoveMode::Action);
        nextMoveMode = MoveMode::None;
        taken = true;
      }
      break;
    case MoveMode::PathMotion:
      if (NavReturned) {
        ChangeMoveMode(MoveMode::PathMotion);
        taken = true;
      }
      break;
    default:
      break;
  }
  if (taken && nextTarget) {
    Agent_Target = nextTarget;
    nextTarget.reset();
  }
}

void CharacterAI::PreHandlers() {
  switch (isMoveMode) {
    case MoveMode::Runaway:
      Runaway();
      break;
    case MoveMode::Goumon_Kousoku:
      if (auto* cc = m_RigidbodyCC.get(); cc && cc->TryStartGeneric("Goumon_Kousoku")) {
        transform()->SetLocalPosition({-12.91f, 5.81f, 171.216f});
        transform()->SetLocalRotation(engine::Quaternion::Euler(0, 135.4f, 0));
        if (auto* rb = m_Rigidbody.get()) rb->SetIsKinematic(true);
      }
      break;
    case MoveMode::Itagaki:
      // Stepped before the other handlers (ItagakiStep).
      break;
    case MoveMode::GotoSeatAuto:
      SitSeatAuto(false);
      break;
    case MoveMode::SitClubSeat: {
      const auto* select = GetComponent<ChairSelect>();
      if (!select && isClothChanged && RestoreCloth) {
        // An outfit body with no club chair goes back into its own clothes and
        // the own body leaves the scene.
        engine::GameObject* own = RestoreCloth.get();
        CharacterBaseManager* cbm = engine::Required(CharacterBaseManager::Instance, "CharacterBaseManager");
        isClothChanged = !(cbm && cbm->ChangeCloth(gameObject(), CharacterBaseManager::Cloth::SeihukuB, own));
        if (auto* ownAI = own->GetComponent<CharacterAI>()) {
          ownAI->isActionMode = ActionMode::SleepDiss;
          ownAI->isClothChanged = false;
        }
        isActionMode = ActionMode::None;
        gameObject()->SetActive(false);
        break;
      }
      if (SitObject* chair = select ? select->ClubChair.get() : nullptr) {
        SeatWalk(chair->transform());
        break;
      }
      // A body without a chair completes the entry instead of waiting in this mode for good.
      LogOnce("no club chair");
      ChangeMoveMode(MoveMode::None);
      CheckComplite();
      break;
    }
    case MoveMode::SitMySeat: {
      if (!m_MySeat)
        if (const CharacterStatus* st = m_CharacterStatus.get()) m_MySeat = st->MySeat;
      SitObject* seat = m_MySeat.get();
      if (!seat) {
        // No seat to walk to: the entry is done rather than retried every step.
        LogOnce("no own seat");
        ChangeMoveMode(MoveMode::None);
        CheckComplite();
        break;
      }
      SeatWalk(seat->transform());
      break;
    }
    case MoveMode::GotoHome:
      HomeWalk();
      break;
    default:
      break;
  }
}

void CharacterAI::CharaView(bool cVisible) {
  if (cVisible && Dead()) return;
  if (m_Animator) m_Animator->SetEnabled(cVisible);
  if (m_ChatEvent) m_ChatEvent->SetEnabled(cVisible);
  if (m_RagdollGenerater && !isDied) m_RagdollGenerater->SetEnabled(cVisible);
  engine::Rigidbody* rb = m_Rigidbody.get();
  // A seat that carries its rider (a ride's car) keeps the body kinematic while it sits.
  if (!m_Sit) m_Sit = GetComponent<Sit>();
  const SitObject* held = m_Sit && m_Sit->IsActive() ? m_Sit->m_SitObject.get() : nullptr;
  const bool seatHolds = held && held->IsKinematicON;
  if (UseGravity && rb && !seatHolds) rb->SetIsKinematic(!cVisible);
  if (!cVisible) {
    if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    const bool skipAI = SaveGameManager::Instance && SaveGameManager::Instance->SkipAI;
    const bool exempt = isMoveMode == MoveMode::Chase || isMoveMode == MoveMode::Attack ||
                        isMoveMode == MoveMode::Defend || isMoveMode == MoveMode::Runaway;
    if (skipAI && !exempt) SetAISkip();
  } else {
    const SitObject* seat = m_SittingSeat.get();
    const bool seatFreezes = SitFlag && seat && seat->Freeze;
    if (!seatFreezes && !ColliderOFF_Freeze) {
      if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      LoopControl = false;
      LoopControlBai = 1;
    }
  }
  // A running sit ability keeps the controller as it is.
  if (!(m_Sit && m_Sit->IsActive()) && m_RigidbodyCC) m_RigidbodyCC->SetEnabled(cVisible);
  if (!ColliderOFF_Freeze && m_CapsuleCollider) {
    m_CapsuleCollider->SetEnabled(cVisible);
    if (cVisible) m_CapsuleCollider->SetIsTrigger(false);
  }
  if (UseGravity && rb) rb->SetUseGravity(cVisible);
  auto* bridge = m_AgentBridge.get();
  auto* cc = m_RigidbodyCC.get();
  engine::NavMeshAgent* agent = m_NavMeshAgent.get();
  if (bridge && bridge->enabled() && !(cc && cc->enabled())) {
    bridge->SetEnabled(false);
    if (agent && agent->hasPath()) agent->updatePosition = true;
  }
  // Nobody sees a hidden walker step around others: it walks its path without
  // avoidance, which is most of the navigation's cost in a full town, and is
  // stepped every few frames.
  if (agent) {
    agent->unseen = !cVisible;
    using Avoid = engine::ObstacleAvoidanceType;
    if (!cVisible && agent->obstacleAvoidanceType != Avoid::NoObstacleAvoidance) {
      m_ShownAvoidance = agent->obstacleAvoidanceType;
      agent->obstacleAvoidanceType = Avoid::NoObstacleAvoidance;
    } else if (cVisible) {
      agent->obstacleAvoidanceType = m_ShownAvoidance;
    }
  }
  // A woken walker hands its path back to the controller: left to the agent
  // (or to nobody, the bridge being off) it would slide unanimated or stand.
  if (cVisible && agent && agent->enabled() && bridge && cc && cc->enabled() && !isFrozen()) {
    agent->updatePosition = false;
    if (agent->isActiveAndEnabled()) agent->SetNextPosition(transform()->position());
    bridge->SetEnabled(true);
  }
  // A hidden walker keeps following its path, moved by the agent alone.
  if (isFrozen() && agent && agent->enabled() && agent->hasPath()) {
    agent->updatePosition = true;
    if (bridge) bridge->SetEnabled(false);
    if (cc) cc->SetEnabled(false);
    if (m_Animator) m_Animator->SetEnabled(false);
  }
}

bool CharacterAI::isFrozen() const {
  const engine::Rigidbody* rb = m_Rigidbody.get();
  return rb && rb->constraints() == engine::RigidbodyConstraints::FreezeAll;
}

void CharacterAI::SetAISkip() {
  LoopControl = true;
  LoopControlBai = LoopControlMax;
}

void CharacterAI::IsRenderedCheck() {
  if (const IsRendered* r = m_IsRendered.get(); r && !r->isRendered) CharaView(false);
}

void CharacterAI::AnimeOFF_NoRender() { IsRenderedCheck(); }

void CharacterAI::SitAnimeOFFonNoRender() {
  if (Sit* sit = SitAbility(); sit && sit->isSat) AnimeOFF_NoRender();
}

void CharacterAI::LoopControlRangeEnterCheck(float cDistance) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  if (std::fabs(transform()->position().y - sm->My) > kFloorHeight) return;
  const float half = cDistance / 2;
  if (!(std::fabs(pos.x - sm->Mx) < half && std::fabs(pos.z - sm->Mz) < half && isPatroled >= 1)) return;
  const int n = static_cast<int>(PatrolPoint.size());
  if (isPatroled - 1 >= n) return;
  Transform* prev = PatrolPoint[static_cast<size_t>(isPatroled - 1)].get();
  if (!prev) return;
  if (!(sm->GetDistancePlayer(transform()->position()) < sm->GetDistancePlayer(prev->position()))) return;
  Vector3 at = prev->position();
  if (isPatroled >= 3) {
    Transform* prev2 = PatrolPoint[static_cast<size_t>(isPatroled - 2)].get();
    if (prev2 && sm->GetDistancePlayer(prev->position()) < sm->GetDistancePlayer(prev2->position())) {
      at = prev2->position();
      --isPatroled;
      Agent_Target = prev;
    }
  }
  transform()->SetPosition(at);
  TrmHosei();
  if (auto* cc = m_RigidbodyCC.get()) cc->SetPosition(transform()->position());
  LoopControl = false;
  LoopControlBai = 1;
}

}  // namespace game
