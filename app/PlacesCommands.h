#pragma once
// Script command of the town's places: `places` prints the areas and the
// counts of seats, beds, doors, traffic waypoints and warp points of the town
// that is built, as one JSON line.
#include <nlohmann/json_fwd.hpp>

namespace app {

void RegisterPlacesCommands();

// The line `places` prints; null when no town is built.
nlohmann::json PlacesLine();

}  // namespace app
