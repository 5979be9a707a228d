/*
 * Drives the player's car from a script and reports the cars and police as JSON. Drive works
 * through the on-screen steering wheel, the same input a touch gives, and runs the game frame by
 * frame while holding it. CarsDump only reads the scene, so the cars command can print it at any
 * time, even with no town.
 */
#include "app/VehicleCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "characters/DriveOrmVehicle.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "packages/controller/Health.h"
#include "packages/touch/TouchControls.h"
#include "packages/vehicle/VehicleController.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/CarAttack.h"
#include "vehicles/PoliceManager.h"
#include "vehicles/USR_AICar.h"

namespace app {

namespace {

using packages::touch::TouchControls;
using packages::vehicle::VehicleController;

constexpr float kMaxDriveSeconds = 600;

// Null when there is no town, no player body, or no driving component on the body; callers must
// check before use.
game::DriveOrmVehicle* PlayerDrive() {
  game::SystemManager* sm = game::SystemManager::Instance.get();
  engine::GameObject* body = sm ? sm->m_Character.get() : nullptr;
  return body ? body->GetComponent<game::DriveOrmVehicle>() : nullptr;
}

// drive THROTTLE STEER SECONDS: the steering wheel held at (STEER, THROTTLE),
// each -1..1, for that long, then let go.
void Drive(Runner& r, const ScriptLine& l) {
  float throttle = 0, steer = 0, seconds = 0;
  if (!ParseFloat(l.args[0], throttle) || !ParseFloat(l.args[1], steer) || !ParseFloat(l.args[2], seconds))
    return ScriptFail(l, "needs three numbers THROTTLE STEER SECONDS");
  if (std::fabs(throttle) > 1 || std::fabs(steer) > 1) return ScriptFail(l, "THROTTLE and STEER are -1..1");
  if (seconds <= 0 || seconds > kMaxDriveSeconds) return ScriptFail(l, "SECONDS is above 0 and at most 600");
  game::DriveOrmVehicle* drive = PlayerDrive();
  if (!drive || !drive->IsActive()) return ScriptFail(l, "the player is not driving");
  // Time is counted in whole frames of the fixed step: 2 seconds at a dt of 0.02 make 100 frames.
  // At least one frame runs, however short the time.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / r.options().dt)));
  for (int i = 0; i < frames && !r.quitting(); ++i) {
    // Looked at again before every frame, because the frames run here can end the drive. The wheel
    // is let go first, or its last position would stay set.
    if (!drive->IsActive()) {
      TouchControls::SetStick("Wheel", 0, 0);
      return ScriptFail(l, "the player got out of the car");
    }
    // The stick takes steering as x and throttle as y, the reverse of the command's argument
    // order.
    if (!TouchControls::SetStick("Wheel", steer, throttle)) return ScriptFail(l, "the steering wheel is not shown");
    r.RunFrames(1);
  }
  // Also reached when the runner quits early, so the wheel does not stay held.
  TouchControls::SetStick("Wheel", 0, 0);
}

void Cars(Runner& r, const ScriptLine&) { r.Print(CarsDump().dump()); }

}  // namespace

nlohmann::json CarsDump() {
  nlohmann::json cars = nlohmann::json::array();
  game::SystemManager* sm = game::SystemManager::Instance.get();
  engine::GameObject* driven = sm ? sm->m_Vehicle.get() : nullptr;
  for (VehicleController* car : engine::FindObjectsOfType<VehicleController>()) {
    engine::GameObject* go = car->gameObject();
    const engine::Vector3 p = go->transform()->position();
    nlohmann::json c;
    c["name"] = go->name;
    c["pos"] = {p.x, p.y, p.z};
    // Metres per second to km/h, without direction: -10 is shown as 36.
    c["speed_kmh"] = std::fabs(car->speed()) * 3.6f;
    auto* health = go->GetComponent<packages::controller::Health>();
    c["health"] = health ? nlohmann::json(health->currentHealth()) : nlohmann::json(nullptr);
    auto* attack = go->GetComponent<game::CarAttack>();
    engine::GameObject* driver = attack ? attack->GetAttacker() : nullptr;
    auto* traffic = go->GetComponent<game::USR_AICar>();
    auto* selfDriving = go->GetComponent<game::AICarDriver>();
    // The player is tested first, so the player's car is never listed as "ai", even with an
    // enabled traffic component.
    if (go == driven || (attack && attack->isPlayer))
      c["driver"] = "player";
    else if ((driver && driver != go && !driver->CompareTag("Car")) || (traffic && traffic->enabled()) ||
             (selfDriving && selfDriving->enabled()))
      c["driver"] = "ai";
    else
      c["driver"] = nullptr;
    c["broken"] = car->BrokenFlag;
    cars.push_back(c);
  }
  // The officers and patrol cars the police have sent out.
  const game::PoliceManager* police = game::PoliceManager::Instance.get();
  // With no police manager both counts are 0, so the "police" keys are present in every dump.
  const int officers = police ? police->OfficersOut() : 0;
  const int patrol = police ? police->PatrolCarsOut() : 0;
  return {{"cars", cars}, {"police", {{"officers", officers}, {"patrol_cars", patrol}}}};
}

void RegisterVehicleCommands() {
  RegisterCommand("drive", {3, 3, Drive});
  RegisterCommand("cars", {0, 0, Cars});
}

}  // namespace app
