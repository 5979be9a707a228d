#pragma once
// The town's cars that matter to the rest of the game: the player's own cars,
// the patrol cars, and the car spotlight.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace game {

class CarManager : public engine::Behaviour {
 public:
  // Slot of the mini-van patrol car, removed on low-memory devices.
  static constexpr int MinibanSlot = 2;

  static inline engine::Handle<CarManager> Instance;

  std::vector<engine::Handle<engine::GameObject>> PatrolCars;
  std::vector<engine::Handle<engine::GameObject>> Driver;
  std::vector<engine::Handle<engine::GameObject>> MyCars;
  engine::Handle<engine::GameObject> SpotLight;
  engine::Vector3 SpotLightPos;
  engine::Quaternion SpotLightRotate;

  // Switches off the colliders of a body that drives (the drive ability).
  static inline engine::Hook<void(engine::GameObject*)> DriverColliderOFF{"CarManager.DriverColliderOFF"};

  void Awake() override { engine::ClaimInstance(this, Instance); }

  // Puts one car back into service on its parking spot.
  void CarRepair(engine::GameObject* CarObj);
  void ResetMyCars();
  void ResetMyCars(int num);
  // Every patrol car with a driver gets its driver back and is repaired, one a frame.
  void ResetPatrolCars();
  void ResetAll();
  void VisibleMinibanObj(bool bl);
  // The argument is not used.
  void DestroyMinibanObj(bool bl);

  // Parking spot by object name: a later matching row wins. False when no row matches.
  static bool ParkingSpot(const std::string& name, engine::Vector3& pos, float& yaw);

 private:
  engine::Routine PatrolCarReset();
};

}  // namespace game
