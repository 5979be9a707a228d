/*
 * Picks up a limp body, hangs it on the carrier's right shoulder and later drops it in front of
 * the carrier. CanStartAbility finds the body and stores it in m_CarryObject, which the other
 * steps work on. AbilityStarted shuts down whatever could move the body (its brain, controller,
 * physics and colliders) before parenting and posing it, and a delayed call stills it once more.
 * AbilityStopped restores the parent and colliders and hands the body back to its ragdoll.
 * StopAbility is the way out for callers, since the clean-up hangs on AbilityStopped.
 */
#include "characters/Carry.h"
#include "engine/animation/Animator.h"

#include "characters/CharacterHealth.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Health.h"
#include "packages/controller/Item.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using packages::controller::RigidbodyCharacterController;

Carry::Carry() {
  m_InputName = "Action";
  m_StartType = packages::controller::AbilityStartType::ButtonDown;
  m_StopType = packages::controller::AbilityStopType::ButtonToggle;
  m_TransitionDuration = 0.2f;
}

// The string is used by both Invoke and CancelInvoke, so all three places must agree.
void Carry::RegisterMethods(engine::MethodTable& m) { m.Add("CarryObjStopInvoke", &Carry::CarryObjStopInvoke); }

void Carry::Awake() {
  Ability::Awake();
  if (!m_RagdollGenerater) m_RagdollGenerater = GetComponent<RagdollGenerater>();
}

void Carry::ChangeIndicator(bool show) {
  if (GameObject* hint = m_TextIndicator.get()) hint->SetActive(show);
}

// Besides answering, a success stores the body to carry, and AbilityStarted relies on that. A
// missing manager, status record or target simply means no.
bool Carry::CanStartAbility() {
  if (m_Carrying) return false;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  CharacterStatus* st = sm ? sm->m_CharacterStatus.get() : nullptr;
  GameObject* target = st ? st->RagdollChara.get() : nullptr;
  if (!target) return false;
  if (!m_RagdollGenerater) m_RagdollGenerater = GetComponent<RagdollGenerater>();
  RagdollGenerater* own = m_RagdollGenerater.get();
  if (!own || own->isRagDoll) return false;
  // The probe keeps its last find: only a body that still lies limp is taken.
  auto* cc = target->GetComponentInParent<RigidbodyCharacterController>();
  // The probe may name a part of the body, so the object holding the controller is taken as its
  // root. Without a controller the named object itself is used.
  GameObject* root = cc ? cc->gameObject() : target;
  auto* rag = root->GetComponent<RagdollGenerater>();
  // The last test keeps a carrier from picking up its own body.
  if (!rag || !rag->isRagDoll || root == gameObject()) return false;
  m_CarryObject = root;
  return true;
}

void Carry::AbilityStarted() {
  Ability::AbilityStarted();
  GameObject* target = m_CarryObject.get();
  if (!target) {
    // Nothing to carry: the start is undone rather than left running.
    StopAbility(true);
    return;
  }
  if (auto* cc = target->GetComponentInParent<RigidbodyCharacterController>()) {
    target = cc->gameObject();
    m_CarryObject = target;
  }
  // Stops the carrier's own items, not those of the body.
  for (auto* item : GetComponentsInChildren<packages::controller::Item>(true)) item->TryStopUse();
  auto* rag = target->GetComponent<RagdollGenerater>();
  if (rag) {
    rag->UpdateOffScreenON();
    // A knock-down would stand the body up on the shoulder.
    rag->CancelInvoke("RagdollOFF");
  }
  auto* ai = target->GetComponent<CharacterAI>();
  if (ai) {
    ai->SetEnabled(false);
    ai->StopMove(true);
  }
  if (auto* ik = target->GetComponent<packages::controller::CharacterIK>()) ik->SetEnabled(false);
  auto* tcc = target->GetComponent<RigidbodyCharacterController>();
  if (tcc) {
    tcc->StopAiming();
    tcc->SetEnabled(false);
  }
  if (auto* rb = target->GetComponent<engine::Rigidbody>()) {
    // Adds the position freeze to the constraints already set, so a frozen rotation, for instance,
    // stays frozen.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePosition | rb->constraints());
    rb->SetIsKinematic(true);
  }
  if (rag) {
    rag->ResetVelocity();
    rag->ResetTransform();
    rag->RagdollFreeze();
    rag->FistColOFF();
    rag->HeadRB_ONOFF(false);
  }
  if (tcc && tcc->CapsuleCollider()) tcc->CapsuleCollider()->SetEnabled(false);
  // Includes the colliders of inactive children. Left on, they could push against the carrier the
  // body hangs on.
  for (auto* c : target->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);

  // Must be read before SetParent below replaces it.
  m_CarryParentBU = target->transform()->parent();
  m_Carrying = true;
  RagdollGenerater* own = m_RagdollGenerater.get();
  engine::Transform* shoulder = own ? own->ShoulderR_T.get() : nullptr;
  // The local values are carried over unchanged here, which does not matter because both branches
  // below overwrite them. Without a shoulder bone the body hangs on the carrier's root.
  target->transform()->SetParent(shoulder ? shoulder : transform(), false);
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Looks at the played character (or this object when none is set) rather than the carried body:
  // the offsets are measured in the axes of the shoulder bone, and these differ between skeletons.
  const bool mixamo = SystemManager::isMixamoModel(sm && sm->m_Character ? sm->m_Character.get() : gameObject());
  if (mixamo)
    target->transform()->SetLocalPositionAndRotation({0, -0.2f, 0}, Quaternion::Euler(0, 108, -102));
  else
    target->transform()->SetLocalPositionAndRotation({-0.16f, 0, 0}, Quaternion::Euler(0, 180, 0));

  if (tcc) tcc->TryStartGenericAnime("CarryShoulderDown", "CarryShoulderDown", false, false, false);
  if (engine::Animator* anim = target->GetComponent<engine::Animator>()) anim->SetEnabled(true);
  if (tcc) tcc->TryStartGenericAnime("CarryShoulderDown", "CarryShoulderDown", false, false, false);
  if (rag) {
    rag->ZeroHipTransform();
    rag->PoseShoulderDown();
  }
  if (auto* st = target->GetComponent<CharacterStatus>()) {
    // Recomputes the mesh bounds even off screen, so a body bent over the shoulder is not culled
    // by bounds that no longer fit it.
    if (auto* m = st->m_SkinnedMeshBody.get()) m->updateWhenOffscreen = true;
    if (auto* m = st->m_SkinnedMeshSkirt.get()) m->updateWhenOffscreen = true;
  }
  if (tcc) {
    tcc->TryStopGenericAnime();
    tcc->TryStartGenericAnime("CarryShoulderDown", "CarryShoulderDown", false, false, false);
  }
  if (ai) ai->StopMove(true);
  Invoke("CarryObjStopInvoke", kSettleDelay);
}

// Stills the carried body a second time, kSettleDelay seconds after the pick-up. Does nothing if
// the carry has ended or the body is gone.
void Carry::CarryObjStopInvoke() {
  GameObject* target = m_CarryObject.get();
  if (!IsActive() || !target) return;
  auto* tcc = target->GetComponent<RigidbodyCharacterController>();
  if (tcc) tcc->SetPhysicMaterialMaxFriction();
  if (auto* rb = target->GetComponent<engine::Rigidbody>()) {
    // The start made the body kinematic, so this applies only if something has made it dynamic
    // since. A kinematic body takes no velocity.
    if (!rb->isKinematic()) {
      rb->SetVelocity({});
      rb->SetAngularVelocity({});
    }
    rb->ResetInertiaTensor();
  }
  // Clears the movement inputs, so the animator does not go on blending an old walk or turn.
  if (auto* mon = target->GetComponent<packages::controller::AnimatorMonitor>()) {
    mon->SetHorizontalInputValue(0);
    mon->SetForwardInputValue(0);
    mon->SetYawValue(0);
  }
  if (tcc) {
    tcc->StopMovement();
    // A body hanging off the ground can count as falling, and that ability would compete with the
    // carried pose.
    if (tcc->m_Fall && tcc->m_Fall->IsActive()) tcc->m_Fall->StopAbility();
  }
}

// Puts the carried pose back on request; it has no effect outside a running carry.
void Carry::AnimeON() {
  GameObject* target = m_CarryObject.get();
  if (!IsActive() || !target) return;
  if (engine::Animator* anim = target->GetComponent<engine::Animator>()) anim->SetEnabled(true);
  if (auto* tcc = target->GetComponent<RigidbodyCharacterController>())
    tcc->TryStartGenericAnime("CarryShoulderDown", "CarryShoulderDown", false, false, false);
}

// Only layer 1 shows the carrying pose, the same layer on which CanUseIK turns IK off.
std::string Carry::GetDestinationState(int layer) { return layer == 1 ? "CarryShoulder" : ""; }

void Carry::AbilityStopped() {
  Ability::AbilityStopped();
  // Without this, a body put down after 1 s and another picked up at 2 s would get the old call at
  // 3 s, only 1 s into the new carry.
  CancelInvoke("CarryObjStopInvoke");
  GameObject* target = m_CarryObject.get();
  // A start undone for want of a body also ends here, and then there is nothing to put back.
  if (target && m_Carrying) {
    target->transform()->SetParent(m_CarryParentBU.get(), true);
    auto* tcc = target->GetComponent<RigidbodyCharacterController>();
    if (tcc) tcc->TryStopGenericAnime();
    if (engine::Animator* anim = target->GetComponent<engine::Animator>()) anim->SetEnabled(false);
    // One unit ahead and one up, so the body drops clear of the carrier: from (0, 0, 0) facing +z
    // it starts at (0, 1, 1).
    target->transform()->SetPosition(transform()->position() + transform()->forward() * 1.0f + Vector3{0, 1.0f, 0});
    target->transform()->SetLocalRotation(Quaternion::identity());
    for (auto* c : target->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(true);
    // Must follow the loop, which has just switched the capsule on too. The limp body lies on the
    // colliders of its parts, not on the upright capsule.
    if (tcc && tcc->CapsuleCollider()) tcc->CapsuleCollider()->SetEnabled(false);
    if (auto* rag = target->GetComponent<RagdollGenerater>()) {
      rag->isRagDoll = false;
      // The dead stay down; a living body put down gets up again as after a
      // knock-down, instead of lying with its brain off for good.
      auto* health = target->GetComponent<packages::controller::Health>();
      // A body without a health component counts as dead and gets a time of 0.
      const bool alive = health && health->currentHealth() > 0;
      rag->RagdollON(alive ? CharacterHealth::kKnockDownTime : 0.0f);
    }
  }
  // Cleared even when the body vanished during the carry, so the next start does not meet old
  // state.
  m_CarryObject.reset();
  m_CarryParentBU.reset();
  m_Carrying = false;
}

// Does nothing when another body is being carried, so a respawn elsewhere does not interrupt this
// carry.
void Carry::StopCarrying(GameObject* body) {
  if (IsActive() && m_CarryObject.get() == body) StopAbility(true);
}

}  // namespace game
