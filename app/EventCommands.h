#pragma once
// Script command of the town's timed events: `events` prints which event
// managers are out now and which cleared their trophy in this town load, the
// notices they gave, and how many bodies they made are still in the town.
#include <nlohmann/json_fwd.hpp>

namespace app {

void RegisterEventCommands();

// The line `events` prints; null when no town is built.
nlohmann::json EventsLine();

}  // namespace app
