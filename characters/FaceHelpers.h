#pragma once
// Small helpers on character bodies: the face that wakes its character when
// it comes into view, and a part that keeps turned toward a target.
#include "engine/core/Component.h"

namespace engine {
class Animator;
}
namespace packages::controller {
class RigidbodyCharacterController;
}

namespace game {

class CharacterAI;
class CharacterStatus;
class RagdollGenerater;

// On a character's face renderer.
class IsRenderedFace : public engine::Behaviour {
 public:
  engine::Handle<engine::Animator> m_Animator;
  engine::Handle<RagdollGenerater> RagdollG;
  engine::Handle<CharacterAI> m_CharacterAI;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<packages::controller::RigidbodyCharacterController> m_RigidCC;
  engine::Handle<engine::Transform> GrooveTrm;  // the hips bone

  void Awake() override;
  void OnBecameVisible() override;
  // While unseen, the animator stops updating the bones.
  void AnimatorOFF();
};

class LookAtFace : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> Target;
  void Update() override;
};

}  // namespace game
