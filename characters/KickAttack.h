#pragma once
// The kick: the hit box on the foot hands its contacts to the kicker's melee
// weapon while the kick's active frames run; leaving the kick's animation
// state clears the kick flags.
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace game {

class CharacterStatus;

class KickAttackHitCollider : public engine::Behaviour {
 public:
  engine::Handle<CharacterStatus> m_CharacterStatus;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider* other) override;
};

class KickAttackStartEnd : public engine::StateMachineBehaviour {
 public:
  engine::Handle<CharacterStatus> m_CharacterStatus;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace game
