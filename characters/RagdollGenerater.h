#pragma once
// Turns an animated body into a ragdoll at run time and back. The colliders,
// masses and joint limits of eleven bones are copied from a template ragdoll
// (one of RagdollManager's); what is added is removed again by RagdollOFF or
// RagdollFreeze (which leaves the hip's box for the ragdoll probe), so a
// standing body carries only its capsule and rigid body.
// Dead ragdolls far from the player are hidden piece by piece.
#include <string>
#include <vector>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Animator;
class CharacterJoint;
class CapsuleCollider;
}  // namespace engine

namespace packages::controller {
class Health;
class DamageVisualization;
class RigidbodyCharacterController;
}  // namespace packages::controller

namespace game {

class CharacterStatus;
class CharacterAI;

// Whether a body lies as a ragdoll. The bodies so lying are counted, so a
// brain's step can tell without looking at its own body that nobody does.
class RagdollFlag {
 public:
  RagdollFlag() = default;
  RagdollFlag(const RagdollFlag& other) : on_(other.on_) { lying_ += on_; }
  RagdollFlag& operator=(const RagdollFlag& other) { return *this = other.on_; }
  RagdollFlag& operator=(bool on) {
    lying_ += static_cast<int>(on) - static_cast<int>(on_);
    on_ = on;
    return *this;
  }
  ~RagdollFlag() { lying_ -= on_; }
  operator bool() const { return on_; }
  // How many flags are set now.
  static int Lying() { return lying_; }

 private:
  bool on_ = false;
  inline static int lying_ = 0;
};

class RagdollGenerater : public engine::Behaviour {
 public:
  using Bone = engine::HumanBodyBones;

  // The eleven ragdoll bones, in their order.
  enum RagdollBone { kHead, kUpperBody, kHip, kArmL, kArm2L, kArmR, kArm2R, kLegL, kKneeL, kLegR, kKneeR, kRagdollBones };

  // The template ragdoll whose bones' colliders, bodies and joints are copied.
  engine::Handle<engine::GameObject> RagdollCopy;

  Bone HeadBone = Bone::Head, NeckBone = Bone::Neck, ShoulderLBone = Bone::LeftShoulder,
       ShoulderRBone = Bone::RightShoulder, ArmLBone = Bone::LeftUpperArm, ArmRBone = Bone::RightUpperArm,
       Arm2LBone = Bone::LeftLowerArm, Arm2RBone = Bone::RightLowerArm, LegLBone = Bone::LeftUpperLeg,
       LegRBone = Bone::RightUpperLeg, KneeLBone = Bone::LeftLowerLeg, KneeRBone = Bone::RightLowerLeg,
       FootLBone = Bone::LeftFoot, FootRBone = Bone::RightFoot, HandLBone = Bone::LeftHand,
       HandRBone = Bone::RightHand, HipBone = Bone::Hips, UpperBodyBone = Bone::Spine, ChestBone = Bone::Chest,
       Chest2Bone = Bone::UpperChest;

  // The body's bones (Chest2_T only when the rig has an upper chest).
  engine::Handle<engine::Transform> Head_T, Hip_T, Chest_T, Chest2_T, UpperBody_T, ShoulderL_T, ShoulderR_T, ArmL_T,
      ArmR_T, Arm2L_T, Arm2R_T, HandL_T, HandR_T, LegL_T, LegR_T, KneeL_T, KneeR_T, FootL_T, FootR_T;
  // The same bones of the template.
  engine::Handle<engine::Transform> Head_TC, Hip_TC, UpperBody_TC, ArmL_TC, ArmR_TC, Arm2L_TC, Arm2R_TC, LegL_TC,
      LegR_TC, KneeL_TC, KneeR_TC;

  engine::Handle<engine::Rigidbody> m_Rigidbody;
  // What RagdollON added.
  std::vector<engine::Handle<engine::Rigidbody>> m_Rigidbodies;
  std::vector<engine::Handle<engine::CharacterJoint>> m_CharacterJoints;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;

  engine::Handle<engine::Animator> m_Animator;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<packages::controller::Health> m_Health;
  engine::Handle<CharacterAI> m_CharacterAI;
  engine::Handle<packages::controller::DamageVisualization> m_DamageVisualization;
  engine::Handle<engine::CapsuleCollider> m_CapsuleCollider;

  // Seconds counted toward far-hiding.
  float RagdollCount = 0;
  RagdollFlag isRagDoll;
  bool isRagDollDestroy = false;
  // Set-up switch: the next frame clears it and knocks the body down for 5 s.
  bool RagDollONTest = false;
  // World position of the hip bone when the bones were first bound.
  engine::Vector3 PosRoot;
  bool Initialized = false;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  void Update() override;

  // Takes `obj` as the template and binds the bones still unbound.
  void RagdollSet(engine::GameObject* obj);
  // Becomes a ragdoll; with OffTimer above 0 stands up again after that many seconds.
  void RagdollON(float OffTimer);
  // Stops being a ragdoll (living bodies only).
  void RagdollOFF();
  // Removes the ragdoll parts and leaves the limbs lying where they are.
  void RagdollFreeze();
  void AddExplosionForceRigidbodies(float Impact, const engine::Vector3& Pos, float Radius);

  // Carrying helpers.
  void FistColOFF();
  void HeadRB_ONOFF(bool bl);
  void ResetVelocity();
  void ResetTransform();
  void ZeroHipTransform();
  void ResetRootPosition();
  void UpdateOffScreenON();

  // Poses (local Euler angles of the bones).
  void PoseArmDown();
  void PoseReset();
  void PoseShoulderDown();
  void PoseDrive();
  // Limbs whose local position went not-a-number or infinite go back to local zero.
  void IsNAN_and_IsInfinityReset();
  void RagdollCopyObjDissapear();

  // The body's bone and the template's bone of a ragdoll bone.
  engine::Transform* BodyBone(int i) const;
  engine::Transform* TemplateBone(int i) const;
  // Whether any ragdoll was built since the body was made.
  bool ragdollBuilt() const { return m_Built; }

 private:
  void CacheParts();
  bool IsDead() const;
  bool IsPlayer() const;
  packages::controller::RigidbodyCharacterController* Controller() const;
  // keepHip: the hip's box collider stays (a frozen body can still be found).
  void DestroyParts(bool keepHip = false);
  void UpdateOffScreen(bool on);
  void MeleeColliderEnabled(bool on);
  // The right knee's kick capsule off and its body held still.
  void KneeKickOFF();
  void FarHiding();

  bool m_Built = false;
  int m_HipLayer = -1;  // the hip bone's layer before it went limp
};

}  // namespace game
