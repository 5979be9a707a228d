#pragma once
// Script commands of the cars: drive and cars.
#include <nlohmann/json_fwd.hpp>

namespace app {

void RegisterVehicleCommands();

// The cars line: every car with its place, speed, health, driver and state,
// and the police on duty.
nlohmann::json CarsDump();

}  // namespace app
