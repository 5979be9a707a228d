#pragma once
// Driving a car of the vehicle package: the car's "Car"-tagged entry volume
// arms it, Action gets in (pulling an NPC driver out: car theft) and out again.
// While driving the car has the controls and its camera; the body sits on the
// seat that fits its height, out of the physics.
#include <string>
#include <utility>
#include <vector>

#include "packages/controller/Ability.h"

namespace engine {
class Collider;
}
namespace packages::vehicle {
class VehicleController;
class VehicleAudio;
class VehicleCameraController;
}  // namespace packages::vehicle

namespace game {

class CarSitPoint;

class DriveOrmVehicle : public packages::controller::Ability {
 public:
  DriveOrmVehicle();

  static constexpr float kDriveFov = 50;
  static constexpr float kWalkFov = 40;

  float m_EnterDistance = 0.75f;
  int m_VehicleLayer = 0;  // mask of the layer "Vehicle", set at creation
  bool m_CanStartAbility = true;
  engine::Handle<packages::vehicle::VehicleController> m_VehicleController;
  engine::Handle<packages::vehicle::VehicleAudio> m_VehicleAudio;
  engine::Handle<CarSitPoint> m_CarSitPoint;
  engine::Handle<packages::vehicle::VehicleCameraController> m_VehicleCamera;
  // Entry volumes of the armed car the body is inside. Counted per car:
  // leaving one car's volume never disarms another's.
  int TriggerCnt = 0;
  // The primary item held when the body got in (its item number; -1: none),
  // taken out again when it gets out.
  int m_HeldItemID = -1;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  // A rider removed mid-ride gives the vehicles their collisions with the players back.
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  bool CanStartAbility() override;
  void AbilityStarted() override;
  void AbilityStopped() override;
  std::string GetDestinationState(int layer) override;
  bool Move() override { return false; }
  bool UpdateRotation() override { return false; }
  bool CheckGround() override { return false; }
  bool UpdateMovement() override { return false; }
  bool CanStopAbility() override { return true; }
  // Nothing else starts while driving.
  bool CanStartAbility(packages::controller::Ability*) override { return false; }
  void ChangeIndicator(bool show) override;

  void SwitchControllers(bool characterActive);
  void AllowAbilityStart() { m_CanStartAbility = true; }
  // The body's capsule and every collider under it off.
  void ColliderOFF();
  void WeaponUnVisibleInvoke();

  // The car armed now (the newest volume entered that is still around it).
  packages::vehicle::VehicleController* ArmedCar() const;

 private:
  struct Entry {
    engine::Handle<packages::vehicle::VehicleController> car;
    std::vector<engine::Handle<engine::Collider>> volumes;  // each counted once
  };
  // Volumes counted again from what the body overlaps now (after getting out).
  void Recount();
  // Whether the body's middle still lies in the car's volume.
  bool StillInside(const engine::Collider* volume) const;
  void Arm(packages::vehicle::VehicleController* car, engine::Collider* volume, bool inside);
  engine::detail::Fresh<std::vector<Entry>> entries_;
};

}  // namespace game
