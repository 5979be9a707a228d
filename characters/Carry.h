#pragma once
// Carrying a limp body over the right shoulder and putting it down again, where
// it drops as a ragdoll. The target is the ragdoll the town manager's probe
// names in the player's status record.
#include <string>

#include "packages/controller/Ability.h"

namespace game {

class RagdollGenerater;

class Carry : public packages::controller::Ability {
 public:
  Carry();

  engine::Handle<engine::GameObject> m_CarryObject;
  engine::Handle<engine::Transform> m_CarryParentBU;
  bool m_Carrying = false;  // m_CarryParentBU is set (it may be the scene root)
  engine::Handle<RagdollGenerater> m_RagdollGenerater;

  static constexpr float kSettleDelay = 3.0f;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;

  bool IsConcurrentAbility() override { return true; }
  void ChangeIndicator(bool show) override;
  bool CanStartAbility() override;
  bool CanStopAbility() override { return true; }
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool Move() override { return true; }
  bool CanHaveItemEquipped() override { return false; }
  bool CanUseIK(int layer) override { return layer != 1; }

  void CarryObjStopInvoke();
  void AnimeON();
  // Ends a carry of exactly this body (a respawn of the carried body).
  void StopCarrying(engine::GameObject* body);
};

}  // namespace game
