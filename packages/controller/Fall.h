#pragma once
// Falling: starts by itself once the body leaves the ground and is dropping,
// and stops itself on landing. Switch it off to keep a body from falling (a
// seated or lying body).
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class Fall : public Ability {
 public:
  Fall();

  // The body must be this far above the ground below it (or have none) to fall.
  float m_MinFallHeight = 0.3f;
  std::string m_StateName = "Fall";

  bool CanStartAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  bool Move() override;

  // Seconds the current fall has lasted.
  float airTime() const { return m_AirTime; }

 private:
  float m_AirTime = 0.0f;
};

}  // namespace packages::controller
