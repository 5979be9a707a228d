#pragma once
// The hit reaction of a character body: no reaction to or from a car, none
// while the body lies as a ragdoll or is dead; fire when the attacker holds a
// fire weapon; the damage line of the body's speech; a running one-shot
// animation gives way to the reaction.
#include "packages/controller/DamageVisualization.h"
#include "packages/controller/Health.h"

namespace game {

class ChatEvent;
class RagdollGenerater;
class CharacterHealth;

class DamageVisualization : public packages::controller::DamageVisualization {
 public:
  engine::Handle<RagdollGenerater> m_RagdollGenerater;
  engine::Handle<ChatEvent> m_ChatEvent;
  engine::Handle<packages::controller::Health> m_Health;

  void Awake() override;
  void Start() override;
  void TookDamage(float amount, engine::Vector3 position, engine::Vector3 force,
                  engine::GameObject* attacker) override;

 private:
  void CacheParts();
  engine::detail::Fresh<bool> m_PartsCached;
};

}  // namespace game
