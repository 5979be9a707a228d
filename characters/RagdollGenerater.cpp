/*
 * Builds physics parts on a body's bones and hands the body from animation to physics, then back.
 * Awake binds the bones through RagdollSet; RagdollON then needs all eleven on both body and
 * template before it adds colliders, rigid bodies and joints, in that order. What it adds goes
 * into three lists, which DestroyParts empties for RagdollOFF and RagdollFreeze; parts the body
 * already had are not listed and survive. isRagDoll blocks a second build and lets Update run the
 * far-hiding, while m_Built makes RagdollOFF ignore a body that was not yet a ragdoll.
 */
#include "characters/RagdollGenerater.h"

#include <cmath>

#include "characters/CharacterHealth.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/DamageVisualization.h"
#include "packages/controller/Health.h"
#include "packages/controller/MeleeWeapon.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "engine/core/Hook.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Transform;
using engine::Vector3;

namespace {

// The bone each ragdoll bone's joint hangs from (-1: none).
constexpr int kConnectedTo[RagdollGenerater::kRagdollBones] = {
    RagdollGenerater::kUpperBody, RagdollGenerater::kHip,   -1,
    RagdollGenerater::kUpperBody, RagdollGenerater::kArmL,  RagdollGenerater::kUpperBody,
    RagdollGenerater::kArmR,      RagdollGenerater::kHip,   RagdollGenerater::kLegL,
    RagdollGenerater::kHip,       RagdollGenerater::kLegR};

// Leg bones may carry a capsule and rigid body of their own, which RagdollON wakes up instead of
// adding new ones.
bool IsLeg(int i) {
  return i == RagdollGenerater::kLegL || i == RagdollGenerater::kKneeL || i == RagdollGenerater::kLegR ||
         i == RagdollGenerater::kKneeR;
}

// Metres the player may be from a dead ragdoll along x or z before its bones
// and then its mesh are hidden.
constexpr float kHideRootDistance = 15.0f;
// Must stay above kHideRootDistance, or the mesh would go before the bones.
constexpr float kHideMeshDistance = 30.0f;
constexpr float kHideAfter = 5.0f;  // RagdollCount before hiding starts

// isfinite is false for not-a-number and for both infinities, so one test per axis covers them.
bool BadVector(const Vector3& v) {
  return !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
}

engine::Animator* AnimatorOf(GameObject* go) {
  if (!go) return nullptr;
  if (auto* a = go->GetComponent<engine::Animator>()) return a;
  return go->GetComponentInChildren<engine::Animator>(true);
}

// An unbound bone is skipped, so the poses also work on a rig that lacks, say, an upper chest.
void SetEuler(const engine::Handle<Transform>& t, const Vector3& e) {
  if (Transform* tr = t.get()) tr->SetLocalEulerAngles(e);
}

}  // namespace

// RagdollON's timer names RagdollOFF by string, so the names here must match those given to Invoke
// and CancelInvoke.
void RagdollGenerater::RegisterMethods(engine::MethodTable& m) {
  m.Add("RagdollOFF", &RagdollGenerater::RagdollOFF);
  m.Add("RagdollFreeze", &RagdollGenerater::RagdollFreeze);
  m.Add("PoseArmDown", &RagdollGenerater::PoseArmDown);
  m.Add("PoseReset", &RagdollGenerater::PoseReset);
  m.Add("PoseShoulderDown", &RagdollGenerater::PoseShoulderDown);
  m.Add("PoseDrive", &RagdollGenerater::PoseDrive);
  m.Add("FistColOFF", &RagdollGenerater::FistColOFF);
}

// The order matters: RagdollSet binds the arm bones, and PoseArmDown does nothing while the left
// arm is unbound.
void RagdollGenerater::Awake() {
  CacheParts();
  RagdollSet(RagdollCopy.get());
  PoseArmDown();
  Initialized = true;
}

// Parts added to the body after this component woke are found on first use.
void RagdollGenerater::CacheParts() {
  GameObject* body = gameObject();
  // A handle that is already set is kept, so calling this again costs little and does not replace
  // a part assigned from elsewhere.
  if (!m_Health) m_Health = body->GetComponent<packages::controller::Health>();
  if (!m_Rigidbody) m_Rigidbody = body->GetComponent<Rigidbody>();
  if (!m_CharacterStatus) m_CharacterStatus = body->GetComponent<CharacterStatus>();
  if (!m_Animator) m_Animator = AnimatorOf(body);
  if (!m_CapsuleCollider) m_CapsuleCollider = body->GetComponent<engine::CapsuleCollider>();
  if (!m_CharacterAI) m_CharacterAI = body->GetComponent<CharacterAI>();
  if (!m_DamageVisualization) m_DamageVisualization = body->GetComponent<packages::controller::DamageVisualization>();
}

// The array must follow the order of the RagdollBone enum. An index out of range and an unbound
// bone both give null.
Transform* RagdollGenerater::BodyBone(int i) const {
  const engine::Handle<Transform>* bones[kRagdollBones] = {&Head_T,  &UpperBody_T, &Hip_T,  &ArmL_T,
                                                           &Arm2L_T, &ArmR_T,      &Arm2R_T, &LegL_T,
                                                           &KneeL_T, &LegR_T,      &KneeR_T};
  return i >= 0 && i < kRagdollBones ? bones[i]->get() : nullptr;
}

// Same order as BodyBone, since RagdollON copies from template bone i to body bone i.
Transform* RagdollGenerater::TemplateBone(int i) const {
  const engine::Handle<Transform>* bones[kRagdollBones] = {&Head_TC,  &UpperBody_TC, &Hip_TC,  &ArmL_TC,
                                                           &Arm2L_TC, &ArmR_TC,      &Arm2R_TC, &LegL_TC,
                                                           &KneeL_TC, &LegR_TC,      &KneeR_TC};
  return i >= 0 && i < kRagdollBones ? bones[i]->get() : nullptr;
}

// A null obj is logged and leaves the present template in place. Slots that are already bound are
// kept, even when obj is another template than before.
void RagdollGenerater::RagdollSet(GameObject* obj) {
  GameObject* body = gameObject();
  if (!obj) {
    engine::Debug::Log("RagdollCopy==null" + body->name);
    return;
  }
  RagdollCopy = obj;
  if (!m_Animator) m_Animator = AnimatorOf(body);
  engine::Animator* own = m_Animator.get();
  engine::Animator* tmpl = AnimatorOf(obj);
  auto bind = [&](engine::Handle<Transform>& slot, Bone b) {
    // Without an animator the slot stays empty, and RagdollON later refuses to build if it is one
    // of the eleven.
    if (!slot && own) slot = own->GetBoneTransform(b);
  };
  auto bindBoth = [&](engine::Handle<Transform>& slot, engine::Handle<Transform>& tslot, Bone b) {
    bind(slot, b);
    if (!tslot && tmpl) tslot = tmpl->GetBoneTransform(b);
  };
  const bool hipWasBound = static_cast<bool>(Hip_T);
  bindBoth(Head_T, Head_TC, HeadBone);
  bindBoth(Hip_T, Hip_TC, HipBone);
  bind(Chest_T, ChestBone);
  bind(Chest2_T, Chest2Bone);
  bindBoth(UpperBody_T, UpperBody_TC, UpperBodyBone);
  bind(ShoulderL_T, ShoulderLBone);
  bind(ShoulderR_T, ShoulderRBone);
  bindBoth(ArmL_T, ArmL_TC, ArmLBone);
  bindBoth(ArmR_T, ArmR_TC, ArmRBone);
  bindBoth(Arm2L_T, Arm2L_TC, Arm2LBone);
  bindBoth(Arm2R_T, Arm2R_TC, Arm2RBone);
  bind(HandL_T, HandLBone);
  bind(HandR_T, HandRBone);
  bindBoth(LegL_T, LegL_TC, LegLBone);
  bindBoth(LegR_T, LegR_TC, LegRBone);
  bindBoth(KneeL_T, KneeL_TC, KneeLBone);
  bindBoth(KneeR_T, KneeR_TC, KneeRBone);
  bind(FootL_T, FootLBone);
  bind(FootR_T, FootRBone);
  // Taken only on the call that binds the hip itself. A hip assigned beforehand leaves PosRoot as
  // it was.
  if (!hipWasBound && Hip_T) PosRoot = Hip_T->position();
  if (!Head_TC) engine::Debug::LogError("Null RagdollCopy " + obj->name + "  " + body->name);
}

// A body without a Health counts as living, so RagdollOFF may stand it up.
bool RagdollGenerater::IsDead() const {
  const packages::controller::Health* h = m_Health.get();
  return h && h->currentHealth() <= 0.0f;
}

bool RagdollGenerater::IsPlayer() const { return gameObject()->CompareTag("Player"); }

packages::controller::RigidbodyCharacterController* RagdollGenerater::Controller() const {
  return gameObject()->GetComponent<packages::controller::RigidbodyCharacterController>();
}

// The body mesh and the skirt mesh are each optional. RagdollON turns the flag on for the fall and
// RagdollOFF turns it off again.
void RagdollGenerater::UpdateOffScreen(bool on) {
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    if (auto* r = st->m_SkinnedMeshBody.get()) r->updateWhenOffscreen = on;
    if (auto* r = st->m_SkinnedMeshSkirt.get()) r->updateWhenOffscreen = on;
  }
}

void RagdollGenerater::MeleeColliderEnabled(bool on) {
  CharacterStatus* st = m_CharacterStatus.get();
  packages::controller::MeleeWeapon* melee = st ? st->m_MeleeWeapon.get() : nullptr;
  if (!melee) return;
  if (Collider* c = melee->m_Collider.get()) c->SetEnabled(on);
}

void RagdollGenerater::RagdollON(float OffTimer) {
  GameObject* body = gameObject();
  CacheParts();
  engine::Debug::Log("RagdollON" + body->name);
  engine::Animator* animator = m_Animator.get();
  Transform* upper = UpperBody_T.get();
  // A box on the upper body means ragdoll parts are there already. This path only makes sure the
  // animator is off; it returns before the Invoke, so a second call neither sets nor extends the
  // stand-up timer.
  if (isRagDoll || (upper && upper->GetComponent<engine::BoxCollider>())) {
    engine::Debug::Log(std::string("RagDoll すでにあるのでやらない isRagDoll ") + (isRagDoll ? "True" : "False"));
    if (animator && animator->enabled()) animator->SetEnabled(false);
    return;
  }
  // A body whose bones or template could not be bound has nothing to copy.
  for (int i = 0; i < kRagdollBones; ++i) {
    // All eleven pairs are checked before the first part is added, so a missing bone leaves the
    // body untouched and still animated.
    if (!BodyBone(i) || !TemplateBone(i)) {
      engine::Debug::LogWarning("RagdollON without bones or template: " + body->name);
      return;
    }
  }
  isRagDoll = true;
  m_Built = true;
  isRagDollDestroy = false;
  m_Rigidbodies.clear();
  m_CharacterJoints.clear();
  m_Colliders.clear();

  // Colliders.
  for (int i = 0; i < kRagdollBones; ++i) {
    Transform* bone = BodyBone(i);
    Transform* tb = TemplateBone(i);
    Collider* added = nullptr;
    if (i == kHead) {
      // A sphere the head already has is used as it is. It is not put in m_Colliders, so
      // DestroyParts leaves it alone.
      if (bone->GetComponent<engine::SphereCollider>()) continue;
      auto* src = tb->GetComponent<engine::SphereCollider>();
      auto* c = bone->gameObject()->AddComponent<engine::SphereCollider>();
      if (src) {
        c->SetCenter(src->center());
        c->SetRadius(src->radius());
        c->sharedMaterial = src->sharedMaterial;
      }
      added = c;
    } else if (i == kUpperBody || i == kHip) {
      // For the upper body a fresh box is right: the check at the top has returned if there was
      // one. Only the hip can still hold one, from a freeze.
      auto* src = tb->GetComponent<engine::BoxCollider>();
      if (i == kHip && !src) {
        // The template is incomplete: the body stays as it is.
        engine::Debug::LogWarning("Ragdoll template hip has no box collider: " + body->name);
        return;
      }
      // The hip box a freeze left behind is taken up again.
      auto* c = i == kHip ? bone->GetComponent<engine::BoxCollider>() : nullptr;
      if (!c) c = bone->gameObject()->AddComponent<engine::BoxCollider>();
      c->SetEnabled(true);
      if (src) {
        c->SetCenter(src->center());
        c->SetSize(src->size());
        c->sharedMaterial = src->sharedMaterial;
      }
      if (i == kHip) {
        // Dead or knocked out, a limp body is what the town's ragdoll probe
        // looks for; standing up gives the hip its own layer back.
        const int layer = engine::LayerMask::NameToLayer("Ragdoll");
        // The old layer is saved only when it differs. After a freeze the hip is still on the
        // Ragdoll layer, so a rebuild does not overwrite the saved layer with the Ragdoll one.
        if (layer >= 0 && bone->gameObject()->layer() != layer) {
          m_HipLayer = bone->gameObject()->layer();
          bone->gameObject()->SetLayer(layer);
        }
      }
      added = c;
    } else {
      if (IsLeg(i)) {
        // The leg's own capsule may be off, as KneeKickOFF leaves the right knee's. It is switched
        // on but not listed, so it outlives the ragdoll.
        if (auto* own = bone->GetComponent<engine::CapsuleCollider>()) {
          own->SetEnabled(true);
          continue;
        }
      }
      auto* src = tb->GetComponent<engine::CapsuleCollider>();
      auto* c = bone->gameObject()->AddComponent<engine::CapsuleCollider>();
      if (src) {
        c->SetCenter(src->center());
        c->SetDirection(src->direction());
        c->SetRadius(src->radius());
        c->SetHeight(src->height());
        c->sharedMaterial = src->sharedMaterial;
      }
      added = c;
    }
    m_Colliders.emplace_back(added);
  }

  // Rigid bodies.
  for (int i = 0; i < kRagdollBones; ++i) {
    Transform* bone = BodyBone(i);
    if (IsLeg(i)) {
      // Undoes the hold KneeKickOFF puts on the knee: kinematic, no gravity, all axes frozen. Left
      // so, the leg would hang stiff.
      if (auto* own = bone->GetComponent<Rigidbody>()) {
        own->SetIsKinematic(false);
        own->SetUseGravity(true);
        own->SetConstraints(RigidbodyConstraints::None);
        continue;
      }
    }
    auto* src = TemplateBone(i)->GetComponent<Rigidbody>();
    auto* rb = bone->gameObject()->AddComponent<Rigidbody>();
    // New bodies stay kinematic until the joints and ignored pairs are in place; they are released
    // together further down.
    rb->SetIsKinematic(true);
    if (src) {
      rb->SetMass(src->mass());
      rb->drag = src->drag;
      rb->angularDrag = src->angularDrag;
    }
    rb->SetConstraints(RigidbodyConstraints::None);
    m_Rigidbodies.emplace_back(rb);
  }

  // Joints.
  for (int i = 0; i < kRagdollBones; ++i) {
    // A template bone without a joint gets none here either.
    auto* src = TemplateBone(i)->GetComponent<engine::CharacterJoint>();
    if (!src) continue;
    Transform* bone = BodyBone(i);
    auto* j = bone->gameObject()->AddComponent<engine::CharacterJoint>();
    j->axis = src->axis;
    j->swingAxis = src->swingAxis;
    j->swing1Limit = src->swing1Limit;
    j->swing2Limit = src->swing2Limit;
    j->lowTwistLimit = src->lowTwistLimit;
    j->highTwistLimit = src->highTwistLimit;
    // The joint needs its partner's rigid body, which is why all bodies are made in an earlier
    // loop. The left lower arm (index 4), for example, finds kArmL in the table and hangs from the
    // left upper arm; the hip has -1 and connects to nothing.
    if (kConnectedTo[i] >= 0) j->connectedBody = BodyBone(kConnectedTo[i])->GetComponent<Rigidbody>();
    j->enableProjection = true;
    j->enablePreprocessing = false;
    m_CharacterJoints.emplace_back(j);
  }

  // The limbs of one body pass through each other: the joints keep them
  // apart, and touching limbs would only keep the body twitching.
  std::vector<Collider*> limbs;
  for (int i = 0; i < kRagdollBones; ++i)
    for (Collider* c : BodyBone(i)->gameObject()->GetComponents<Collider>())
      if (!c->isTrigger()) limbs.push_back(c);
  // Each pair is visited once. Eleven colliders give 10 + 9 + ... + 1 = 55 pairs.
  for (size_t a = 0; a < limbs.size(); ++a)
    for (size_t b = a + 1; b < limbs.size(); ++b) engine::Physics::IgnoreCollision(limbs[a], limbs[b]);

  for (int i = 0; i < kRagdollBones; ++i)
    if (auto* rb = BodyBone(i)->GetComponent<Rigidbody>()) rb->SetIsKinematic(false);
  // The animator must stop here, or it would go on posing the bones that physics now moves.
  if (animator) animator->SetEnabled(false);
  UpdateOffScreen(true);
  MeleeColliderEnabled(false);

  // With 0 or less no timer is set, and the body lies until RagdollOFF is called.
  if (OffTimer > 0) Invoke("RagdollOFF", OffTimer);
  engine::Debug::Log("RagdollRun " + body->name + " OFFTimer=" + FightNumber(OffTimer));

  if (auto* capsule = m_CapsuleCollider.get()) capsule->SetEnabled(false);
  // The freeze is added to the present constraints, so a rotation lock stays too. The root then
  // holds its place while the limbs fall, and RagdollOFF has to bring it to the hip.
  if (Rigidbody* own = m_Rigidbody.get()) own->SetConstraints(own->constraints() | RigidbodyConstraints::FreezePosition);
  if (auto* ik = GetComponent<packages::controller::CharacterIK>()) ik->SetEnabled(false);
  // The player's controller stays enabled, and RagdollOFF accordingly switches it on again only
  // for others.
  if (!IsPlayer())
    if (auto* c = Controller()) c->SetEnabled(false);
  if (CharacterAI* ai = m_CharacterAI.get()) ai->SetEnabled(false);
}

// Shared end of a ragdoll. Joints go first because they refer to the rigid bodies destroyed last.
void RagdollGenerater::DestroyParts(bool keepHip) {
  Collider* hipBox = nullptr;
  if (Transform* hip = Hip_T.get(); keepHip && hip) hipBox = hip->GetComponent<engine::BoxCollider>();
  // Gone at once, not at the end of the frame: a body frozen and made a
  // ragdoll again in the same frame (picked up and put down) gets new parts.
  for (auto& j : m_CharacterJoints)
    if (j) engine::DestroyImmediate(j.get());
  // The kept hip box is the one exception; with keepHip false hipBox is null and all listed
  // colliders go.
  for (auto& c : m_Colliders)
    if (c && c.get() != hipBox) engine::DestroyImmediate(c.get());
  for (auto& rb : m_Rigidbodies)
    if (Rigidbody* r = rb.get()) engine::DestroyImmediate(r);
  // Each part goes once: a freeze followed by a stand-up must not destroy again.
  m_CharacterJoints.clear();
  m_Colliders.clear();
  m_Rigidbodies.clear();
  // The kept box is listed again, so a later call without keepHip removes it. Only then does the
  // hip get its old layer back: after a freeze it is still on the Ragdoll layer, and the stand-up
  // that follows restores it.
  if (hipBox) {
    m_Colliders.emplace_back(hipBox);
  } else if (Transform* hip = Hip_T.get(); hip && m_HipLayer >= 0) {
    hip->gameObject()->SetLayer(m_HipLayer);
    m_HipLayer = -1;
  }
}

void RagdollGenerater::RagdollOFF() {
  // A timer that runs out on a body that has died meanwhile ends here, and the body keeps lying.
  if (IsDead() || !m_Built) return;
  GameObject* body = gameObject();
  CacheParts();
  // Standing up early must drop the pending timer, or it would fire later and move the body to its
  // hip a second time.
  CancelInvoke("RagdollOFF");
  DestroyParts();
  UpdateOffScreen(false);
  CharacterStatus* st = m_CharacterStatus.get();
  if (st && st->m_MeleeWeapon) {
    MeleeColliderEnabled(true);
    // RagdollON switched the knee's own capsule on for the fall. On a standing body it would act
    // as a kick, so it goes off while the weapon's collider comes back.
    KneeKickOFF();
  }
  if (auto* animator = m_Animator.get()) animator->SetEnabled(true);
  if (auto* ik = GetComponent<packages::controller::CharacterIK>()) ik->SetEnabled(true);
  if (Rigidbody* own = m_Rigidbody.get()) {
    // Speed left over from the fall would otherwise carry on into standing.
    own->SetVelocity({});
    own->SetAngularVelocity({});
    own->ResetInertiaTensor();
  }
  // Remembered before the flag is cleared. A repeated RagdollOFF still passes the m_Built check
  // but then plays no getting-up animation.
  const bool wasRagdoll = isRagDoll;
  auto* controller = Controller();
  if (wasRagdoll && !IsPlayer() && controller)
    controller->TryStartGenericAnime("getup_A2", "getup_A2", false, false, true);
  isRagDoll = false;
  if (Transform* hip = Hip_T.get()) {
    // Read before the root moves, since the hip moves along with it. The root has stayed where the
    // body fell, so without this step the body would jump back there.
    const Vector3 at = hip->position();
    // Only the heading is kept: angles of (80, 30, 10) become (0, 30, 0), which sets the body
    // upright.
    const engine::Quaternion yaw = engine::Quaternion::Euler(0, body->transform()->eulerAngles().y, 0);
    if (controller) {
      controller->SetPosition(at);
      controller->SetRotation(yaw);
    } else {
      body->transform()->SetPositionAndRotation(at, yaw);
    }
  }
  // The capsule returns only after the root has moved, so it comes up at the hip and not at the
  // old place.
  if (auto* capsule = m_CapsuleCollider.get()) capsule->SetEnabled(true);
  if (Rigidbody* own = m_Rigidbody.get()) {
    // Position has to be free again after RagdollON's freeze; rotation stays locked so the capsule
    // does not tip over.
    own->SetConstraints(RigidbodyConstraints::None);
    own->SetConstraints(RigidbodyConstraints::FreezeRotation);
  }
  engine::Debug::Log("RagdollOFF " + body->name);
  if (!IsPlayer()) {
    if (controller) controller->SetEnabled(true);
    if (CharacterAI* ai = m_CharacterAI.get()) ai->SetEnabled(true);
  }
  // A later fall starts its wait for far-hiding from zero.
  RagdollCount = 0;
  if (auto* dv = m_DamageVisualization.get()) dv->StopAbility();
}

// Without the cancel a living body would still stand up when its timer ran out. isRagDoll stays
// set, so far-hiding goes on for a dead body and RagdollON returns at its first check until the
// flag is cleared.
void RagdollGenerater::RagdollFreeze() {
  CancelInvoke("RagdollOFF");
  // The hip's box stays, held by the body's own rigid body, so the body lying
  // there can still be found and picked up.
  DestroyParts(true);
  isRagDollDestroy = true;
}

// Reaches the bodies RagdollON added, so a leg with its own rigid body gets no direct push. After
// a freeze the list is empty and just the root body is left.
void RagdollGenerater::AddExplosionForceRigidbodies(float Impact, const Vector3& Pos, float Radius) {
  engine::Debug::Log("AddExplosionForceRigidbodies " + gameObject()->name +
                     " m_Rigidbodies.Count=" + std::to_string(m_Rigidbodies.size()));
  // A radius of 0 would reach nothing: the push then acts at the hit point.
  const float radius = Radius > 0 ? Radius : 1.0f;
  for (auto& h : m_Rigidbodies)
    if (Rigidbody* rb = h.get()) rb->AddExplosionForce(Impact, Pos, radius, 0.0f, engine::ForceMode::Impulse);
  if (Rigidbody* own = m_Rigidbody.get(); own && !own->isKinematic())
    own->AddExplosionForce(Impact, Pos, radius, 0.0f, engine::ForceMode::Impulse);
}

// Takes both striking parts out of play, the weapon's collider and the kicking knee. A body
// without a melee weapon is left as it is.
void RagdollGenerater::FistColOFF() {
  CharacterStatus* st = m_CharacterStatus.get();
  if (!st || !st->m_MeleeWeapon) return;
  MeleeColliderEnabled(false);
  KneeKickOFF();
}

// Runs after DestroyParts in RagdollOFF, so a capsule found there is the knee's own and not a
// copied one. Without a capsule the knee's rigid body is not touched.
void RagdollGenerater::KneeKickOFF() {
  Transform* knee = KneeR_T.get();
  if (!knee) return;
  if (auto* c = knee->GetComponent<engine::CapsuleCollider>()) {
    c->SetEnabled(false);
    if (auto* rb = knee->GetComponent<Rigidbody>()) {
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
      rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
  }
}

// True holds the head still as kinematic, false gives it back to physics. A head without a rigid
// body, as after a freeze, is skipped.
void RagdollGenerater::HeadRB_ONOFF(bool bl) {
  if (Transform* head = Head_T.get())
    if (auto* rb = head->GetComponent<Rigidbody>()) rb->SetIsKinematic(bl);
}

// Works on the added bodies only; the root body and a leg's own body keep their speed.
void RagdollGenerater::ResetVelocity() {
  for (auto& h : m_Rigidbodies)
    if (Rigidbody* rb = h.get()) {
      rb->SetVelocity({});
      rb->SetAngularVelocity({});
      rb->ResetInertiaTensor();
    }
}

// The hip is carried along. With the root at x = 0 and an unrotated hip 2 m off, the root goes to
// 2 and the hip to 4, until ZeroHipTransform brings the hip back onto its parent.
void RagdollGenerater::ResetTransform() {
  if (Transform* hip = Hip_T.get()) transform()->SetPosition(hip->position());
}

void RagdollGenerater::ZeroHipTransform() {
  if (Transform* hip = Hip_T.get()) hip->SetLocalPosition({});
}

// PosRoot is a world position, so the hip returns to where it was first bound, wherever the body
// stands now.
void RagdollGenerater::ResetRootPosition() {
  if (Transform* hip = Hip_T.get()) hip->SetPosition(PosRoot);
}

void RagdollGenerater::UpdateOffScreenON() { UpdateOffScreen(true); }

void RagdollGenerater::PoseArmDown() {
  if (!ArmL_T) return;
  SetEuler(ArmL_T, {0, 0, 80});
  SetEuler(ArmR_T, {0, 0, -80});
}

// The upper arms go to 80 and -80 as in PoseArmDown, not to zero. The hands are not reset and keep
// the angles an earlier pose gave them.
void RagdollGenerater::PoseReset() {
  for (auto* t : {&Head_T, &Hip_T, &Chest_T, &Chest2_T, &UpperBody_T, &ShoulderL_T, &ShoulderR_T}) SetEuler(*t, {});
  SetEuler(ArmL_T, {0, 0, 80});
  SetEuler(ArmR_T, {0, 0, -80});
  for (auto* t : {&Arm2L_T, &Arm2R_T, &LegL_T, &LegR_T, &KneeL_T, &KneeR_T, &FootL_T, &FootR_T}) SetEuler(*t, {});
}

// Starts from PoseReset so that no angle of an earlier pose remains in the bones it covers. The
// right hand is set by neither and stays as it was.
void RagdollGenerater::PoseShoulderDown() {
  PoseReset();
  SetEuler(Hip_T, {37, 5, 4});
  SetEuler(Chest_T, {40, 0, 0});
  SetEuler(Chest2_T, {40, -4, 3});
  SetEuler(UpperBody_T, {40, 0, 0});
  SetEuler(ShoulderL_T, {-3.3f, 13.4f, 0.17f});
  SetEuler(ShoulderR_T, {-3, -11, -0.137f});
  SetEuler(ArmL_T, {-5, 67.226f, -27.979f});
  SetEuler(ArmR_T, {-6.659f, -67.226f, 20});
  SetEuler(Arm2L_T, {5, 20, 2.4f});
  SetEuler(Arm2R_T, {12.5f, -12.4f, -1.24f});
  SetEuler(HandL_T, {-6.259f, -0.154f, -0.169f});
  SetEuler(LegL_T, {-44, 0, 1.4f});
  SetEuler(LegR_T, {-50, 0, 0.4f});
  SetEuler(KneeL_T, {21, 0.3f, 1.2f});
  SetEuler(KneeR_T, {22, -0.7f, -1.2f});
  SetEuler(FootL_T, {32, -1, 1});
  SetEuler(FootR_T, {26, 1.6f, 2});
}

// Sets shoulders, arms and hands and does not reset first, so the spine, head and legs keep the
// pose they had.
void RagdollGenerater::PoseDrive() {
  SetEuler(ShoulderL_T, {133.164f, -158.956f, -59});
  SetEuler(ShoulderR_T, {106.98f, 89.57f, 4.35f});
  SetEuler(ArmL_T, {42.6f, -40.74f, -55.4f});
  SetEuler(ArmR_T, {69.21f, -10.85f, 25.6f});
  SetEuler(Arm2L_T, {7.287f, 4.625f, -70.4f});
  SetEuler(Arm2R_T, {18.896f, -3.5f, 86.097f});
  SetEuler(HandL_T, {-4.874f, 4.14f, 1.531f});
  SetEuler(HandR_T, {-8.853f, -9.267f, 0.631f});
}

// Checks the right hand, the right upper leg and both feet. Local zero puts such a bone at its
// parent's origin.
void RagdollGenerater::IsNAN_and_IsInfinityReset() {
  for (auto* h : {&HandR_T, &LegR_T, &FootL_T, &FootR_T})
    if (Transform* t = h->get(); t && BadVector(t->localPosition())) t->SetLocalPosition({});
}

// The handle and the bound template bones stay set; the template is just switched off.
void RagdollGenerater::RagdollCopyObjDissapear() {
  if (GameObject* t = RagdollCopy.get()) t->SetActive(false);
}

void RagdollGenerater::Update() {
  // The switch is cleared before the call, so one setting gives one fall.
  if (RagDollONTest) {
    RagDollONTest = false;
    RagdollON(5);
  }
  if (isRagDoll) FarHiding();
}

void RagdollGenerater::FarHiding() {
  const int frame = SystemManager::FrameCnt;
  // Checks run only while the frame counter reads 0 or 15, which keeps many lying bodies cheap.
  if (frame != 0 && frame != 15) return;
  CacheParts();
  CharacterAI* ai = m_CharacterAI.get();
  // Living ragdolls are neither counted nor hidden.
  if (!ai || !ai->Root || !IsDead()) return;
  if (RagdollCount < kHideAfter) {
    // One frame's time is added per pass through the gate above, not the time since the last pass.
    // At 0.02 s a frame the limit of 5 takes about 250 passes.
    RagdollCount += engine::Time::deltaTime();
    return;
  }
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  Transform* hip = Hip_T.get();
  if (!sm || !hip) return;
  const Vector3 at = hip->position();
  const float dx = std::fabs(at.x - sm->Mx);
  const float dz = std::fabs(at.z - sm->Mz);
  const auto show = [](GameObject* go, bool shown) {
    // SetActive is called only on a change, so a body that stays near or far costs just the
    // comparison.
    if (go && go->activeSelf() != shown) go->SetActive(shown);
  };
  // Each axis is tested alone, so the area is a square around the player. At dx 20 and dz 5 the
  // bones are off and the mesh still on; at dx 31 both are off. Coming closer shows them again.
  show(ai->Mesh_.get(), !(dx > kHideMeshDistance || dz > kHideMeshDistance));
  show(ai->Root.get(), !(dx > kHideRootDistance || dz > kHideRootDistance));
}

}  // namespace game
