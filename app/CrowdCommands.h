#pragma once
// Script command of the town crowd: `crowd` prints its members as one JSON line.
#include <nlohmann/json.hpp>

namespace app {

void RegisterCrowdCommands();

// The line `crowd` prints.
nlohmann::json CrowdLine();

}  // namespace app
