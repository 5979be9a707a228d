#pragma once
// Plays any named base-layer and upper-body state on a body, started through
// the controller (TryStartGenericAnime); with m_StopOnStateComplete it stops
// once the watched layer's state has played out.
#include <string>

#include "packages/controller/GenericAnimeAbility.h"

namespace game {

class GenericAnime : public packages::controller::GenericAnimeAbility {
 public:
  GenericAnime();

  std::string m_BaseStateName, m_UpperBodyStateName;
  bool m_StopOnStateComplete = true;
  int m_StopOnStateCompleteLayer = 0;
  int m_ID = -1;
  bool m_CanHaveItemEquipped = true, m_CanInteractItem = true, m_UseLowerBodyIK = true, m_UseUpperBodyIK = true;
  float m_ColliderHeightAdjustment = 0.0f;
  bool CanMove = true;
  int m_WaitForTransition = 0;
  // Physics steps a started state is given before it may count as played out.
  static constexpr int kSettleSteps = 30;

  bool IsConcurrentAbility() override { return true; }
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  bool Move() override;
  bool CanHaveItemEquipped() override { return m_CanHaveItemEquipped; }
  bool CanInteractItem() override { return m_CanInteractItem; }
  bool CanUseIK(int layer) override;
  float GetColliderHeightAdjustment() override { return m_ColliderHeightAdjustment; }

  void SetAnimeStart(const std::string& Base, const std::string& Upper, bool CanHaveItem, bool canMove,
                     bool AutoStop) override;
  const std::string& GetBaseState() const { return m_BaseStateName; }
  const std::string& GetUpperState() const { return m_UpperBodyStateName; }
  int ID() const { return m_ID; }
};

}  // namespace game
