#pragma once
// Flight: gravity off, the body is moved directly by the move input at the fly
// speed (turned by the look rotation), rises while Jump is held, and does not
// stand on the ground. Crouching, jumping and falling stop when it starts; a
// jump or a dive cannot start during it.
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class Fly : public Ability {
 public:
  Fly();

  float m_FlySpeed = 3.0f;   // horizontal speed factor
  float m_RiseStep = 0.05f;  // metres up per physics step while Jump is held
  bool m_Flying = false;
  bool JumpON = false;
  std::string m_StateName = "Fly.Fly Start";

  bool CanStartAbility() override;
  bool CanStartAbility(Ability* startingAbility) override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool CheckGround() override;
  bool CheckMovement() override;
  bool UpdateMovement() override;
  bool CanHaveItemEquipped() override;
  bool CanInteractItem() override;

  void Jump() { JumpON = true; }
  void JumpOFF() { JumpON = false; }
  // "OnAnimatorStartFly": the body stops sinking.
  void OnStartFly();

  void OnDestroy() override;

 private:
  engine::detail::Fresh<EventHandler::Token> m_StartFlyToken;
};

}  // namespace packages::controller
