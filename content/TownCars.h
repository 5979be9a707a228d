#pragma once
// The town's cars: one on each parking point that names a car, on the vehicle
// package with health, ramming, lamps and the siren of a patrol car; the car
// manager holding the player's own cars; the repair shop; the police's
// patrol cars, officer templates and arrival points.
#include <string>

namespace game {
class SystemManager;
}

namespace content {

class TownLayout;

// Size of the repair shop's entry volume, metres.
constexpr float kRepairShopSize = 8.0f;
// The point the repair shop stands on.
inline const std::string kRepairShopPoint = "CarRepairPoint";

// The patrol cars the police send, waiting hidden at the police box.
constexpr int kPatrolCarCount = 3;
inline const std::string kPatrolCarName = "PatoCar(AI)";

void BuildTownCars(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
