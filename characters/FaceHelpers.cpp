/*
 * Reacts to a character's face coming into view, and separately turns a part toward a target each
 * frame. The face finds its character's components among its parents in Awake; when it becomes
 * visible it either switches off the root of a character whose mesh is hidden, or restores a body
 * whose hips have drifted from the root.
 */
#include "characters/FaceHelpers.h"

#include <cmath>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "engine/animation/Animator.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "engine/core/Debug.h"

namespace game {

void IsRenderedFace::Awake() {
  m_Animator = GetComponentInParent<engine::Animator>();
  RagdollG = GetComponentInParent<RagdollGenerater>();
  m_CharacterAI = GetComponentInParent<CharacterAI>();
  m_CharacterStatus = GetComponentInParent<CharacterStatus>();
  m_RigidCC = GetComponentInParent<packages::controller::RigidbodyCharacterController>();
  if (!m_Animator) {
    engine::Debug::LogError("Animator取得失敗 " + gameObject()->name);
    return;
  }
  GrooveTrm = m_Animator->GetBoneTransform(engine::HumanBodyBones::Hips);
}

void IsRenderedFace::OnBecameVisible() {
  // A ragdoll's hips leave the root through physics, so the distance test below would mistake it
  // for a drifted body.
  if (RagdollGenerater* r = RagdollG.get(); r && r->isRagDoll) return;
  CharacterAI* ai = m_CharacterAI.get();
  if (!ai) return;
  if (engine::GameObject* mesh = ai->Mesh_.get(); mesh && !mesh->activeInHierarchy()) {
    if (engine::GameObject* root = ai->Root.get()) root->SetActive(false);
    return;
  }
  engine::Transform* hips = GrooveTrm.get();
  if (!hips) return;
  const engine::Vector3 p = hips->localPosition();
  // A body standing on its root stays as it is; one whose hips have left it
  // (carried off by an animation while frozen) is shown in full again.
  if (std::abs(p.x) > 0.5f || std::abs(p.z) > 0.5f) {
    // Only the horizontal offset counts: a local x of 0.6 restores the body, while hips that are
    // merely lower do not.
    ai->CharaView(true);
    if (auto* cc = m_RigidCC.get()) cc->SetEnabled(true);
  }
}

void IsRenderedFace::AnimatorOFF() {
  if (engine::Animator* a = m_Animator.get()) a->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
}

void LookAtFace::Update() {
  if (engine::Transform* t = Target.get()) transform()->LookAt(t->position());
}

}  // namespace game
