#pragma once
// Crouching: the capsule shrinks by m_HeightChange while active and the body
// moves slower. It cannot stand up under something lower than its height.
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class HeightChange : public Ability {
 public:
  HeightChange();

  float m_HeightChange = -0.7f;  // metres added to the capsule height
  std::string m_StateName = "Crouch";

  bool CanStartAbility() override;
  bool CanStopAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  float GetColliderHeightAdjustment() override;

 private:
  void Resize(bool crouched);

  float m_StandingHeight = 0.0f;
  engine::Vector3 m_StandingCenter;
  bool m_Resized = false;
};

}  // namespace packages::controller
