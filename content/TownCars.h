#pragma once
// The town's cars: one on each parking point that names a car, on the vehicle
// package with health, ramming, lamps and the siren of a patrol car; the car
// manager holding the player's own cars; the repair shop.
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

void BuildTownCars(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
