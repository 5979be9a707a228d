#pragma once
// Jumping from the ground: an upward push when it starts, active while the body
// is in the air, stopped by itself on landing.
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class Jump : public Ability {
 public:
  Jump();

  float m_Force = 5.0f;  // m/s added upward
  // Steps after which a jump that never left the ground (a low ceiling) ends.
  int m_MaxGroundedSteps = 10;
  std::string m_StateName = "Jump";

  bool CanStartAbility() override;
  // The fall is part of the jump.
  bool CanStartAbility(Ability* startingAbility) override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  bool Move() override;

  bool leftGround() const { return m_LeftGround; }

 private:
  bool m_LeftGround = false;
  int m_GroundedSteps = 0;
};

}  // namespace packages::controller
