/*
 * Gathers bones for an IKSolverLookAt, by name or from a humanoid rig, and drives it through the
 * frame. Update puts the default pose back, animation may then write over it, and LateUpdate
 * solves on top of the result. Setup may happen before or after Awake, and LateUpdate also starts
 * a solver whose bones were filled in directly.
 */
#include "packages/ik/LookAtIK.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace packages::ik {

using engine::Transform;

bool LookAtIK::SetupByNames(const std::string& headName, const std::vector<std::string>& eyeNames,
                            const std::vector<std::string>& spineNames) {
  Transform* root = transform();
  auto find = [&](const std::string& name) -> Transform* {
    Transform* t = root->FindDeep(name);
    if (!t) engine::Debug::LogWarning("LookAtIK on " + gameObject()->name + ": no bone named '" + name + "'.");
    return t;
  };
  std::vector<Transform*> spineBones, eyeBones;
  for (auto& n : spineNames)
    if (Transform* t = find(n)) spineBones.push_back(t);
  Transform* head = headName.empty() ? nullptr : find(headName);
  for (auto& n : eyeNames)
    if (Transform* t = find(n)) eyeBones.push_back(t);
  solver.SetChain(spineBones, head, eyeBones, root);
  // True as soon as one bone was found, so a caller that needs a particular bone has to check for
  // it, as hasHeadBone does for the head.
  return solver.IsValid();
}

bool LookAtIK::SetupFromAnimator(engine::Animator* animator) {
  if (!animator) {
    engine::Debug::LogWarning("LookAtIK on " + gameObject()->name + ": no animator to take bones from.");
    return false;
  }
  using B = engine::HumanBodyBones;
  std::vector<Transform*> spineBones, eyeBones;
  // The order matters, since the solver turns the spine by index, lowest bone first. Bones the rig
  // lacks are left out and the body weight is shared among the rest: with only spine and chest,
  // each takes half.
  for (B b : {B::Spine, B::Chest, B::UpperChest, B::Neck})
    if (Transform* t = animator->GetBoneTransform(b)) spineBones.push_back(t);
  for (B b : {B::LeftEye, B::RightEye})
    if (Transform* t = animator->GetBoneTransform(b)) eyeBones.push_back(t);
  Transform* head = animator->GetBoneTransform(B::Head);
  if (!head) engine::Debug::LogWarning("LookAtIK on " + gameObject()->name + ": the rig has no head bone.");
  // Forward is taken from the animator's object, which need not be the one this component sits on.
  solver.SetChain(spineBones, head, eyeBones, animator->transform());
  return solver.IsValid();
}

void LookAtIK::Awake() {
  // A chain that was already set up is left alone; initiating again would replace its stored
  // defaults with whatever pose the bones have now.
  if (!solver.initiated() && solver.IsValid()) solver.Initiate(solver.root ? solver.root.get() : transform());
}

void LookAtIK::Update() {
  if (fixTransforms) solver.FixTransforms();
}

void LookAtIK::LateUpdate() {
  if (!solver.initiated()) {
    if (!solver.IsValid()) return;
    // Bones that arrive after Awake are baked here, so their current pose, with any animation
    // already applied this frame, becomes the default.
    solver.Initiate(solver.root ? solver.root.get() : transform());
  }
  solver.Update();
}

void LookAtIK::OnDisable() {
  // No further Update will run while disabled, so the last solve has to be undone here.
  if (fixTransforms) solver.FixTransforms();
}

}  // namespace packages::ik
