/*
 * Returns cars to working order, places known ones on their parking spots and hands patrol cars
 * their drivers back. The resets all end in CarRepair, which takes one car through body, position,
 * physics, health and scripts in that order. The player's cars are repaired in one go, while the
 * patrol cars go through a coroutine that spreads the work over frames. Both lists may hold empty
 * handles, which are passed over.
 */
#include "vehicles/CarManager.h"

#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleDamage.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarHealth.h"
#include "vehicles/USR_AICar.h"
#include "vehicles/VehicleController.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// One parking row: a piece of an object name, a world position and a heading in degrees.
struct Spot {
  const char* name;
  Vector3 pos;
  float yaw;
};

// Where each car is parked; rows are tested in order and a later match wins.
const Spot kSpots[] = {
    {"CompactCar (White", {30.35f, 0.1f, -80.39f}, 0},
    {"Car_SportsCar1", {43.39f, 0.14f, -67.59f}, 90},
    {"SedanCar1", {288.2f, -0.015f, 4.3f}, -90},
    {"KeitoraCar1", {242.13f, 0, 339.68f}, -180},
    {"MiniBanCar1", {315.61f, -0.015f, 339.85f}, -92.7f},
    {"KyukyuSyaNew1", {198.5f, 0.31f, -180.46f}, 90},
    {"PatoCar(Compact)1", {236.65f, -0.015f, -229.42f}, -180},
    {"CompactCar (Blue)", {236.65f, -0.015f, -229.42f}, -90},
    {"SedanCar (2)", {110.41f, -0.015f, 23.94f}, -90},
    {"SedanCar (yakuza)", {-33.32f, -0.015f, 119.66f}, -180},
};

}  // namespace

// Leaves pos and yaw untouched when nothing matches, so the caller must look at the result before
// using them.
bool CarManager::ParkingSpot(const std::string& name, Vector3& pos, float& yaw) {
  bool found = false;
  for (const Spot& s : kSpots) {
    // A substring test, so a name with extra text around the row's text, such as "SedanCar1
    // (Clone)", still finds its row.
    if (name.find(s.name) == std::string::npos) continue;
    pos = s.pos;
    yaw = s.yaw;
    found = true;
  }
  return found;
}

// Every component is optional: a car that lacks one skips that step. A car whose name has no
// parking row is repaired where it stands.
void CarManager::CarRepair(GameObject* CarObj) {
  if (!CarObj) return;
  if (auto* body = CarObj->GetComponent<packages::vehicle::VehicleDamage>()) body->Repair();
  Vector3 pos;
  float yaw = 0;
  if (ParkingSpot(CarObj->name, pos, yaw))
    CarObj->transform()->SetPositionAndRotation(pos, engine::Quaternion::Euler(0, yaw, 0));
  auto* rb = CarObj->GetComponent<engine::Rigidbody>();
  // A wreck was made kinematic: it must move again.
  if (rb) rb->SetIsKinematic(false);
  if (auto* health = CarObj->GetComponent<CarHealth>()) health->Heal(health->m_MaxHealth);
  // Left-over motion is cleared after the move, otherwise the car would leave its spot with the
  // speed it had before.
  if (rb) {
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
    rb->ResetInertiaTensor();
  }
  if (auto* ctl = CarObj->GetComponent<VehicleController>()) {
    ctl->SetEnabled(true);
    // Read after the move above, so the stored position is the parking spot when the car has one.
    ctl->PositionBU = CarObj->transform()->position();
    // The heal came before the controller was back on: the engine sound follows it now.
    if (auto* audio = CarObj->GetComponent<packages::vehicle::VehicleAudio>()) audio->SetEnabled(true);
  }
  if (auto* brain = CarObj->GetComponent<USR_AICar>()) brain->SetEnabled(true);
  if (auto* attack = CarObj->GetComponent<CarAttack>()) attack->SetEnabled(true);
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // A car repaired while the player drives: her body's colliders stay off.
  if (sm && sm->DriveModeNow) {
    DriverColliderOFF(sm->m_Character.get());
    sm->FogOFF();
  }
}

void CarManager::ResetMyCars() {
  for (auto& car : MyCars) CarRepair(car.get());
}

void CarManager::ResetMyCars(int num) {
  // The signed check comes first, so a negative number is refused before the cast to size_t could
  // turn it into a huge index.
  if (num < 0 || num >= static_cast<int>(MyCars.size())) {
    engine::Debug::LogWarning("CarManager.ResetMyCars: no car " + std::to_string(num));
    return;
  }
  CarRepair(MyCars[static_cast<size_t>(num)].get());
}

void CarManager::ResetPatrolCars() { StartCoroutine(PatrolCarReset()); }

// The patrol coroutine may still be waiting between cars when the player's cars have already been
// repaired.
void CarManager::ResetAll() {
  ResetPatrolCars();
  ResetMyCars();
}

engine::Routine CarManager::PatrolCarReset() {
  // The size and the handle are read again on every pass, because the lists can change while the
  // routine waits for the next frame.
  for (size_t i = 0; i < PatrolCars.size(); ++i) {
    GameObject* car = PatrolCars[i].get();
    CarAttack* attack = car ? car->GetComponent<CarAttack>() : nullptr;
    // Cars without an attack script or an original driver are skipped and cost no frame.
    if (!attack || !attack->m_Originator) continue;
    // Driver runs parallel to PatrolCars: car 1 gets Driver[1]. A shorter Driver list gives the
    // remaining cars a null attacker.
    attack->SetAttacker(i < Driver.size() ? Driver[i].get() : nullptr);
    CarRepair(car);
    co_await engine::NextFrame{};
  }
}

void CarManager::VisibleMinibanObj(bool bl) {
  // The slot exists only with at least three entries, as MinibanSlot is 2.
  if (static_cast<int>(PatrolCars.size()) <= MinibanSlot) return;
  if (GameObject* car = PatrolCars[MinibanSlot].get()) car->SetActive(bl);
}

void CarManager::DestroyMinibanObj(bool /*bl*/) {
  if (static_cast<int>(PatrolCars.size()) <= MinibanSlot) return;
  auto& slot = PatrolCars[MinibanSlot];
  if (GameObject* car = slot.get()) engine::Destroy(car);
  // The handle is emptied but its slot stays, so the later cars keep their indices and their match
  // with Driver.
  slot.reset();
}

}  // namespace game
