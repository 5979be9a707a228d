#pragma once
// Hit reactions: every applied hit ("OnHealthDamageDetails") plays a short
// reaction, from the front or the back by where the hit landed, on the additive
// layer over whatever the body does; a fire hit takes the base layer and stops
// the body's other abilities. The clip's end event
// ("OnAnimatorDamageVisualizationComplete") ends it.
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class DamageVisualization : public Ability {
 public:
  enum class DamageType { None = 0, Front = 1, Back = 2, Fire = 3 };

  DamageVisualization();

  DamageType m_DamageType = DamageType::None;
  std::string m_FrontState = "Front Damage";
  std::string m_BackState = "Back Damage";
  std::string m_FireState = "Fire Damage";
  // The layer of the front and back reactions.
  int m_AdditiveLayer = 2;

  void Awake() override;
  void OnDestroy() override;
  bool IsConcurrentAbility() override;
  std::string GetDestinationState(int layer) override;
  bool CanReplayAnimationStates() override;
  void UpdateAbility() override;
  void AbilityStarted() override;
  bool Move() override;

  // The reaction to one hit: picks the type and starts (or replays) the ability.
  virtual void TookDamage(float amount, engine::Vector3 position, engine::Vector3 force, engine::GameObject* attacker);
  // The reaction has played out.
  virtual void DamageVisualizationComplete();

 protected:
  // Front when the hit lands ahead of the body, else back.
  DamageType DirectionOf(const engine::Vector3& position) const;
  // Starts the ability, or replays the reaction when it already runs.
  void PlayReaction();
  // The stops a fire reaction asked for while the states were evaluated.
  void StopOthersIfPending();

 private:
  engine::detail::Fresh<EventHandler::Token> m_DamageToken;
  engine::detail::Fresh<EventHandler::Token> m_CompleteToken;
  bool m_StopOthersPending = false;
};

}  // namespace packages::controller
