#pragma once
// Plays named animator states on the base and upper-body layers, started by
// name through the controller (TryStartGeneric). With m_StopOnStateComplete it
// stops by itself once the watched layer's state has played out.
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class Generic : public Ability {
 public:
  Generic();

  // The name it is started and stopped by.
  std::string GenericName;
  std::string m_BaseStateName;
  std::string m_UpperBodyStateName;
  bool m_Concurrent = false;
  bool m_StopOnStateComplete = false;
  int m_StopOnStateCompleteLayer = 0;
  bool m_CanMove = true;
  bool m_CanHaveItemEquipped = true;
  bool m_CanInteractItem = true;
  bool m_UseLowerBodyIK = true;
  bool m_UseUpperBodyIK = true;
  float m_ColliderHeightAdjustment = 0.0f;

  bool IsConcurrentAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  bool Move() override;
  bool CanHaveItemEquipped() override;
  bool CanInteractItem() override;
  bool CanUseIK(int layer) override;
  float GetColliderHeightAdjustment() override;

  // Unforced stop when the name matches.
  void StopGenericAbilityName(const std::string& gname);

 private:
  int m_Steps = 0;
};

}  // namespace packages::controller
