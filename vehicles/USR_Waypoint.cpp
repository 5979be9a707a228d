/*
 * Picks a random successor among the waypoints still alive; one listed twice is twice as likely.
 */
#include "vehicles/USR_Waypoint.h"
#include "engine/math/Random.h"

namespace game {

USR_Waypoint* USR_Waypoint::RandomNext() const {
  std::vector<USR_Waypoint*> live;
  for (const auto& h : NextWaypoints)
    if (USR_Waypoint* w = h.get()) live.push_back(w);
  if (live.empty()) return nullptr;
  // The upper bound is exclusive.
  return live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
}

}  // namespace game
