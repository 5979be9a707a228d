#pragma once
// A point of the traffic graph and the points a car may drive to from it.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class USR_Waypoint : public engine::Behaviour {
 public:
  std::vector<engine::Handle<USR_Waypoint>> NextWaypoints;

  // A successor drawn uniformly, or null when none is left.
  USR_Waypoint* RandomNext() const;
};

}  // namespace game
