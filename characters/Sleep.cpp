/*
 * Lays a body down on a bed, holds it there while it heals, and puts its physics, collisions and
 * flags back when it gets up. A bed is handed in first, CanStartAbility accepts it, and
 * AbilityStarted reserves a place and moves the body there. InPosition marks the arrival, after
 * which UpdateMovement pins the body at each step and Move heals it and watches for the input to
 * get up. AbilityStopped undoes the changes using what the start recorded, such as m_Place,
 * CIK_ON, m_FallWasOff and m_HidShadow. The player's lying state is published through the static
 * flags of Sit.
 */
#include "characters/Sleep.h"
#include "engine/animation/Animator.h"

#include "characters/CharacterStatus.h"
#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "characters/SleepObject.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Health.h"
#include "packages/controller/LayerManager.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "engine/core/Hook.h"
#include "engine/math/Random.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using packages::controller::RigidbodyCharacterController;

namespace {

// Compared with a squared distance, so the reach is about 4.5 units.
constexpr float kDefenderNear = 20.0f;
constexpr float kStandInput = 0.1f;

// A body with no status, or with no link installed to ask, counts as rendered, and its animator is
// then left on when it gets up.
bool BodyRendered(CharacterStatus* st) {
  if (!st || !CharacterStatus::Links::IsBodyRendered) return true;
  return CharacterStatus::Links::IsBodyRendered(*st);
}

}  // namespace

Sleep::Sleep() {
  m_InputName = "Action";
  m_StartType = packages::controller::AbilityStartType::ButtonDown;
  m_StopType = packages::controller::AbilityStopType::Manual;
}

// InPosition invokes this method by name, so the string here and the one there must match.
void Sleep::RegisterMethods(engine::MethodTable& m) { m.Add("isSatON", &Sleep::isSatON); }

void Sleep::Awake() {
  Ability::Awake();
  CacheParts();
}

// Fills in what is still missing, so it can be called again at each start and picks up components
// added after Awake. The collider list is not rebuilt once it holds something.
void Sleep::CacheParts() {
  if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  if (m_Colliders.empty())
    for (Collider* c : GetComponentsInChildren<Collider>(true)) m_Colliders.emplace_back(c);
  if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
  if (!m_GenericAction) m_GenericAction = GetComponent<GenericAction>();
  if (!m_Sit) m_Sit = GetComponent<Sit>();
}

void Sleep::SetSleepObject(SleepObject* bed) {
  m_SleepObject = bed;
  // CanStartAbility reads this handle and AbilityStopped clears it, so a bed has to be handed in
  // again for each lie-down.
  m_SleepEventObject = bed;
}

bool Sleep::LieDownOn(SleepObject* bed) {
  if (!bed || IsActive() || !bed->CanSleep()) return false;
  SetSleepObject(bed);
  StartAbility();
  // Starting can be refused, so the answer comes from the state afterwards.
  return IsActive();
}

void Sleep::ChangeIndicator(bool show) {
  if (GameObject* hint = m_TextIndicator.get()) hint->SetActive(show);
}

bool Sleep::CanStartAbility() {
  SleepObject* bed = m_SleepEventObject.get();
  if (!bed) return false;
  m_SleepObject = bed;
  return true;
}

void Sleep::AbilityStarted() {
  CacheParts();
  SleepObject* bed = m_SleepObject.get();
  RigidbodyCharacterController* cc = controller();
  // Drawn once per lie-down and before the base start, so GetDestinationState gives the same state
  // for the whole rest.
  isAnimeName = AnimeName[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(AnimeName.size())))];
  if (auto* ik = GetComponent<packages::controller::CharacterIK>()) {
    // Remembered so that getting up doesn't switch on an IK that was off before.
    CIK_ON = ik->enabled();
    ik->SetEnabled(false);
  }
  if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetUseGravity(false);
  if (cc) cc->ForceRootMotion = true;
  Ability::AbilityStarted();
  // The component is reused, so traces of the last rest are cleared. m_Arrived in particular must
  // be false, or UpdateMovement could pin the body before it has reached the bed.
  m_Arrived = false;
  m_HealSounded = false;
  m_Point.reset();
  m_Place = -1;
  if (!bed) {
    StopAbility(true);
    return;
  }
  if (cc && cc->m_Fall && cc->m_Fall->IsActive()) cc->m_Fall->StopAbility();
  // The animator may still be off from an earlier AbilityStopped, which disables it for a body
  // that isn't rendered.
  if (engine::Animator* anim = m_Animator.get(); anim && !anim->enabled()) anim->SetEnabled(true);
  // The place lies on the bed, so the body's colliders must not push against the bed's while it
  // moves there and rests. AbilityStopped reverts this for each enabled bed collider.
  for (Collider* bc : bed->GetComponentsInChildren<Collider>(true)) {
    if (!bc->enabled()) continue;
    for (auto& h : m_Colliders)
      if (Collider* c = h.get(); c && c->enabled() && c->gameObject()->activeInHierarchy())
        packages::controller::LayerManager::IgnoreCollision(bc, c);
  }
  // Without a Sit component the height is taken as 2, Middle1.
  const int height = m_Sit ? static_cast<int>(m_Sit->CharacterHeightType) : 2;
  Transform* point = bed->GetSitPosition(transform()->position(), height, &m_Place);
  m_Point = point;
  // An instant bed runs InPosition right here, before the rest of this method; otherwise it runs
  // as the callback at the end of the move.
  if (bed->MoveInstant) {
    transform()->SetPositionAndRotation(point->position(), point->rotation());
    InPosition();
  } else {
    MoveToTarget(point->position(), point->rotation(), m_MinMoveToTargetSpeed, [this] { InPosition(); });
  }
  if (bed->ActionType != 0)
    if (GenericAction* ga = m_GenericAction.get()) {
      // StopOnSitEnd ties the action to this rest: AbilityStopped ends it if the flag is still
      // set.
      ga->type = static_cast<GenericAction::Type>(bed->ActionType);
      ga->StopOnSitEnd = true;
    }
  if (engine::Rigidbody* rb = m_Rigidbody.get(); rb && bed->Freeze)
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  m_FallWasOff = false;
  // m_FallWasOff records that this rest disabled the ability, so that getting up enables it in
  // that case alone.
  if (!FallON && cc && cc->m_Fall) {
    cc->m_Fall->SetEnabled(false);
    m_FallWasOff = true;
  }
  // Only the player's lying hides the player's blob shadow.
  m_HidShadow = false;
  if (gameObject()->CompareTag("Player"))
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
      if (GameObject* shadow = sm->BlobShadow.get()) {
        shadow->SetActive(false);
        m_HidShadow = true;
      }
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    const int n = st->GetDefenderCharaNum();
    for (int i = 0; i < n && i < static_cast<int>(st->DefenderChara.size()); ++i) {
      GameObject* def = st->DefenderChara[static_cast<size_t>(i)].get();
      if (!def) continue;
      auto* ai = def->GetComponent<CharacterAI>();
      if (!ai) continue;
      engine::Debug::Log("Defender Sleep 0 " + gameObject()->name);
      // Set for each defender with an AI, whether or not it lies down too; AbilityStopped clears
      // it again.
      ai->isDefendCharaSleep = true;
      auto* dsleep = def->GetComponent<Sleep>();
      engine::Debug::Log("Defender Sleep 1 " + gameObject()->name);
      // A defender joins if the bed allows it, it isn't lying already, it is near and a place is
      // left. CanSleep is asked anew for each one because the previous defender may have taken the
      // last place. The defender's own AbilityStarted then reserves its place.
      if (bed->SleepNearDefender && dsleep && !dsleep->IsActive() &&
          (def->transform()->position() - transform()->position()).sqrMagnitude() < kDefenderNear &&
          bed->CanSleep()) {
        engine::Debug::Log("Defender Sleep 2 " + gameObject()->name);
        dsleep->SetSleepObject(bed);
        dsleep->StartAbility();
        ai->NavMeshOFF();
        engine::Debug::Log("Defender Sleep 3 " + gameObject()->name);
      }
    }
  }
}

void Sleep::InPosition() {
  SleepObject* bed = m_SleepObject.get();
  // The move may finish after the ability has ended or the bed has gone, and then nothing may be
  // applied.
  if (!IsActive() || !bed) return;
  m_Arrived = true;
  if (auto* mon = animatorMonitor()) mon->DetermineStates(true);
  if (gameObject()->CompareTag("Player")) {
    Sit::isCharacterSitting = true;
    if (bed->TrophySitCheck) TrophySitAreaCheck(nullptr);
    SleepOnFlag = true;
    // The lying flag is raised at once and the settled flag half a second later, through isSatON.
    Invoke("isSatON", 0.5f);
  }
  if (engine::Rigidbody* rb = m_Rigidbody.get(); rb && bed->IsKinematicON) {
    rb->SetIsKinematic(true);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  }
  if (bed->ParentSet) transform()->SetParent(bed->transform(), true);
}

void Sleep::isSatON() {
  // SleepOnFlag is cleared on getting up, so a late call can't mark a standing player as settled.
  if (SleepOnFlag) Sit::isCharacterSat = true;
}

std::string Sleep::GetDestinationState(int layer) {
  if (layer == 0 || layer == 1) return isAnimeName;
  return "";
}

bool Sleep::Move() {
  RigidbodyCharacterController* cc = controller();
  // Pulling back by more than 0.1 gets the body up.
  if (cc && cc->RelativeInputVector().z < -kStandInput) {
    StopAbility();
    return true;
  }
  // A body without health lies without healing.
  if (auto* health = GetComponent<packages::controller::Health>();
      health && health->currentHealth() < health->m_MaxHealth) {
    // The heal sound plays once per lie-down, not every step.
    if (!m_HealSounded) {
      // The first healing step goes through the body's own Heal. Later steps name the base class
      // explicitly, which bypasses an override, and the charm's doubling applies to those steps.
      health->Heal(kHealPerStep);
      m_HealSounded = true;
    } else {
      float amount = kHealPerStep;
      CharacterStatus* st = m_CharacterStatus.get();
      if (st && st->TimeCharmON && st->TimeCharmRecoverUp > 0) amount *= 2.0f;
      health->packages::controller::Health::Heal(amount);
    }
  }
  return true;
}

bool Sleep::UpdateMovement() {
  RigidbodyCharacterController* cc = controller();
  if (m_Arrived)
    if (Transform* point = m_Point.get()) {
      // Read from the bed's point at each step, so the body follows a bed that moves. The vertical
      // root motion is added to the point and not to the last position: a point at height 1 with
      // 0.05 of motion gives 1.05, and it doesn't build up.
      Vector3 at = point->position();
      if (cc) at.y += cc->RootMotionForce().y;
      if (cc)
        cc->SetPosition(at);
      else
        transform()->SetPosition(at);
    }
  if (cc) {
    // Cleared after use so that no leftover speed or root motion carries the body off its place.
    cc->SetVelocity({});
    cc->SetRootMotionForce({});
  }
  return false;
}

void Sleep::AbilityStopped() {
  Ability::AbilityStopped();
  if (CIK_ON)
    if (auto* ik = GetComponent<packages::controller::CharacterIK>()) ik->SetEnabled(true);
  RigidbodyCharacterController* cc = controller();
  SleepObject* bed = m_SleepObject.get();
  // The body may get up within the half second before isSatON is due.
  CancelInvoke("isSatON");
  if (!BodyRendered(m_CharacterStatus.get()))
    if (engine::Animator* anim = m_Animator.get()) anim->SetEnabled(false);
  if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetUseGravity(true);
  if (cc) cc->ForceRootMotion = false;
  if (bed) {
    if (!bed->ColliderON && cc && cc->CapsuleCollider()) cc->CapsuleCollider()->SetEnabled(true);
    if (bed->IsKinematicON)
      if (engine::Rigidbody* rb = m_Rigidbody.get()) {
        // The capsule is made solid before the body turns dynamic again, so that it has something
        // to stand on the ground with.
        if (cc && cc->CapsuleCollider()) {
          cc->CapsuleCollider()->SetIsTrigger(false);
          cc->CapsuleCollider()->sharedMaterial = cc->GroundedIdleFrictionMaterial();
        }
        rb->SetIsKinematic(false);
        rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      }
    if (bed->ParentSet) transform()->SetParent(nullptr, true);
  }
  // Keeps the heading and drops the tilt of the bed: angles of 80, 30, 5 become 0, 30, 0. Done
  // after unparenting, so the bed's transform no longer affects the result.
  transform()->SetRotation(Quaternion::Euler(0, transform()->eulerAngles().y, 0));
  if (bed) {
    for (Collider* bc : bed->GetComponentsInChildren<Collider>(true))
      if (bc->enabled()) packages::controller::LayerManager::RevertCollision(bc);
    // The place is free again for the next body.
    bed->ReleasePlace(m_Place);
  }
  // The place has been given back, so the index is forgotten and can't release someone else's
  // place later.
  m_Place = -1;
  m_SleepEventObject.reset();
  if (m_FallWasOff && cc && cc->m_Fall) cc->m_Fall->SetEnabled(true);
  m_FallWasOff = false;
  if (gameObject()->CompareTag("Player")) {
    SleepOnFlag = false;
    Sit::isCharacterSitting = false;
    Sit::isCharacterSat = false;
  }
  if (bed && bed->ActionType != 0)
    if (GenericAction* ga = m_GenericAction.get()) {
      // The action is stopped while its type is still set; the type goes back to None afterwards.
      if (ga->StopOnSitEnd) {
        ga->StopOnSitEnd = false;
        ga->StopAbility();
      }
      ga->type = GenericAction::Type::None;
    }
  // Repeated outside the kinematic branch because a bed can freeze the body without making it
  // kinematic.
  if (bed && bed->Freeze)
    if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  // The shadow comes back only if this rest hid it, so another body getting up leaves the player's
  // shadow alone.
  if (m_HidShadow)
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
      if (GameObject* shadow = sm->BlobShadow.get()) shadow->SetActive(true);
  m_HidShadow = false;
  m_Arrived = false;
  m_Point.reset();
  // Clears the mark on the defenders; one that lay down as well stays down until its own ability
  // stops.
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    const int n = st->GetDefenderCharaNum();
    for (int i = 0; i < n && i < static_cast<int>(st->DefenderChara.size()); ++i)
      if (GameObject* def = st->DefenderChara[static_cast<size_t>(i)].get())
        if (auto* ai = def->GetComponent<CharacterAI>()) ai->isDefendCharaSleep = false;
  }
}

}  // namespace game
