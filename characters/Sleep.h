#pragma once
// Lying down on a bed: walks or snaps the body onto the bed's lying point,
// plays one lying pose drawn at random, pins the body, heals it slowly while it
// lies and restores everything when it gets up (backward input). The bed is
// handed over by its volume or by NPC code (LieDownOn).
#include <array>
#include <string>
#include <vector>

#include "packages/controller/Ability.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class SleepObject;
class CharacterStatus;
class GenericAction;
class Sit;

class Sleep : public packages::controller::Ability {
 public:
  Sleep();

  float m_MinMoveToTargetSpeed = 0.5f;
  engine::Handle<SleepObject> m_SleepObject;
  engine::Handle<SleepObject> m_SleepEventObject;
  bool FallON = true;
  bool CIK_ON = false;
  bool SleepOnFlag = false;
  static constexpr std::array<const char*, 7> AnimeName = {"bed_01",         "bed_02",         "bed_03",
                                                           "f02_liedown_01", "f02_liedown_02", "f02_liedown_03",
                                                           "liedown_06"};
  std::string isAnimeName;
  // Health regained every physics step while lying.
  static constexpr float kHealPerStep = 0.02f;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;

  void SetSleepObject(SleepObject* bed);
  // For NPC code: hands the bed over and lies down at once; false when the bed
  // has no free place or the body already lies.
  bool LieDownOn(SleepObject* bed);
  void InPosition();
  void isSatON();

  void ChangeIndicator(bool show) override;
  bool CanStartAbility() override;
  bool CanStopAbility() override { return true; }
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool Move() override;
  bool UpdateMovement() override;
  bool UpdateRotation() override { return false; }

 private:
  void CacheParts();

  engine::Handle<engine::Rigidbody> m_Rigidbody;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<GenericAction> m_GenericAction;
  engine::Handle<Sit> m_Sit;
  engine::Handle<engine::Transform> m_Point;
  int m_Place = -1;
  bool m_Arrived = false;
  bool m_HealSounded = false;
  bool m_HidShadow = false;
  bool m_FallWasOff = false;
};

}  // namespace game
