#pragma once
// The town's cars: one on each parking point that names a car, on the vehicle
// package with health, ramming, lamps and the siren of a patrol car; a traffic
// car on each traffic point; the car manager holding the player's own cars;
// the repair shop; the police's patrol cars, officer templates and arrival
// points.
#include <string>

#include "content/TownLayout.h"

namespace engine {
class GameObject;
}

namespace game {
class SystemManager;
}

namespace content {

// Size of the repair shop's entry volume, metres.
constexpr float kRepairShopSize = 8.0f;
// The point the repair shop stands on.
inline const std::string kRepairShopPoint = "CarRepairPoint";

// The patrol cars the police send, waiting hidden at the police box.
constexpr int kPatrolCarCount = 3;
inline const std::string kPatrolCarName = "PatoCar(AI)";
// A traffic car as the point gives it, driving to the point's waypoint (the
// town's traffic must be built).
engine::GameObject* BuildTrafficCar(const TownLayout::Point& p);

void BuildTownCars(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
