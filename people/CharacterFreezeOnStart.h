#pragma once
// Holds a character placed in the scene still from its start: frozen body,
// controller and brain off, animator and mesh as its flags say, applied in its
// first frame; the brain, visibility and collider switches follow by delayed calls.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class Rigidbody;
class CapsuleCollider;
}  // namespace engine
namespace packages::controller {
class RigidbodyCharacterController;
class CharacterIK;
}  // namespace packages::controller

namespace game {

class CharacterAI;
class IsRendered;

class CharacterFreezeOnStart : public engine::Behaviour {
 public:
  static constexpr float AIOffDelay = 1.0f;
  static constexpr float IsRenderOffDelay = 1.1f;
  static constexpr float ColliderOnDelay = 1.0f;
  // The brain's wait while the freeze holds it (its physics-step loop skips).
  static constexpr int FrozenLoopWait = 100;

  bool RigidbodyFreeze = true;
  bool RigidbodyCCOFF = true;
  bool AIOFF = true;
  bool IsRenderOFF = false;
  bool MeshON = false;
  bool AnimatorOFF = true;
  bool ColliderONAfterStart = false;
  bool GenericAnimeON = false;
  std::string GenericAnimeBase;
  std::string GenericAnimeUpper;
  bool CharacterIK_OFF = false;
  bool MaxFriction = false;
  bool RigidbodyOFF = true;  // kept for scene data; it changes nothing

  engine::Handle<engine::Animator> m_Animator;
  engine::Handle<packages::controller::RigidbodyCharacterController> m_RigidbodyCC;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<CharacterAI> m_CharacterAI;
  engine::Handle<IsRendered> m_IsRendered;
  engine::Handle<engine::CapsuleCollider> m_CapsuleCollider;

  // Sets a flag by its name; false for a name it does not know.
  bool SetFlag(const std::string& name, bool value);

  void Awake() override;
  void Start() override;
  void Update() override;

  void AI_OFFInvoke();
  void IsRenderOFFInvoke();
  void CoiiderONInvoke();

  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("AI_OFFInvoke", &CharacterFreezeOnStart::AI_OFFInvoke);
    m.Add("IsRenderOFFInvoke", &CharacterFreezeOnStart::IsRenderOFFInvoke);
    m.Add("CoiiderONInvoke", &CharacterFreezeOnStart::CoiiderONInvoke);
  }
};

}  // namespace game
