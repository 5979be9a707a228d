#pragma once
// Riding the segway: its volume on the layer "Vehicle" arms it, Action gets
// on and off. The rider stands on the segway's ride point and the segway has
// the controls while she rides.
#include <string>

#include "packages/controller/Ability.h"

namespace engine {
class Collider;
}

namespace game {

class SegwayController;

class SegwayRide : public packages::controller::Ability {
 public:
  SegwayRide();

  float m_MountDistance = 1;
  float m_MaxMountAngle = 120;
  int m_VehicleLayer = 0;  // mask; 0 at creation: the layer "Vehicle"
  bool m_CanStartAbility = true;
  bool m_TriggerEnter = false;
  engine::Handle<SegwayController> m_SegwayController;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  // A rider removed mid-ride gives the vehicles their collisions with the players back.
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  bool CanStartAbility() override;
  bool CanStartAbility(packages::controller::Ability*) override { return false; }
  bool CanStopAbility() override { return true; }
  void AbilityStarted() override;
  void AbilityStopped() override;
  std::string GetDestinationState(int layer) override;
  bool Move() override { return false; }
  bool UpdateRotation() override { return false; }
  bool CheckGround() override { return false; }
  bool UpdateMovement() override { return false; }
  void ChangeIndicator(bool show) override;

  void SwitchControllers(bool characterActive);
  void AllowAbilityStart() { m_CanStartAbility = true; }

 private:
  bool OnVehicleLayer(const engine::Collider* other) const;
};

}  // namespace game
