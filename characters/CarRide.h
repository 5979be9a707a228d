#pragma once
// Driving a simple car or bus: a volume of it on the layer "Vehicle" arms it,
// Action gets in and out. While driving the car steers from the stick, the
// vehicle camera follows it and the body sits on its seat, out of the physics.
#include <string>

#include "packages/controller/Ability.h"

namespace engine {
class Collider;
}
namespace packages::vehicle {
class VehicleCameraController;
}

namespace game {

class CarRideableObject;

class CarRide : public packages::controller::Ability {
 public:
  CarRide();

  float m_MountDistance = 1;
  float m_MaxMountAngle = 120;
  int m_VehicleLayer = 0;  // mask; 0 at creation: the layer "Vehicle"
  // The vehicle's own camera; at creation the one among the main camera's parents when unset.
  engine::Handle<packages::vehicle::VehicleCameraController> m_CameraVehicle;
  bool m_CanStartAbility = true;
  bool m_TriggerEnter = false;
  engine::Handle<CarRideableObject> m_CarRideableObject;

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

  void SwitchControllers(bool characterActive);
  void AllowAbilityStart() { m_CanStartAbility = true; }

 private:
  bool OnVehicleLayer(const engine::Collider* other) const;
};

}  // namespace game
