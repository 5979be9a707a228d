/*
 * Moves a target point along the waypoint graph ahead of its parent car. Track hops when the car
 * is near, and Aim draws one hop further ahead so that a bend is known in advance.
 */
#include "vehicles/USR_WaypointTracker.h"

#include "vehicles/USR_Waypoint.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Vector3;

void USR_WaypointTracker::Track() {
  USR_Waypoint* target = waypointTarget.get();
  if (!target) return;
  engine::Transform* car = transform()->parent();
  if (car && (target->transform()->position() - car->position()).sqrMagnitude() < maxNearDistance * maxNearDistance) {
    USR_Waypoint* reached = target;
    USR_Waypoint* next = nextWaypoint.get();
    // Nothing was drawn beforehand, as on the first hop, or the drawn waypoint is gone.
    if (!next) next = reached->RandomNext();
    if (!next) {
      // A dead end in the graph: the car holds on to the last point.
      if (!warned_)
        engine::Debug::LogWarning("USR_WaypointTracker " + gameObject()->name + ": waypoint " +
                                reached->gameObject()->name + " leads nowhere");
      warned_ = true;
    } else {
      Aim(reached, next);
      target = next;
    }
  }
  // Set every frame, since as a child the point would otherwise ride along with the car.
  transform()->SetPosition(target->transform()->position());
}

void USR_WaypointTracker::Aim(USR_Waypoint* reached, USR_Waypoint* next) {
  waypointTarget = next;
  USR_Waypoint* after = next ? next->RandomNext() : nullptr;
  nextWaypoint = after;
  if (!after || !reached) {
    slowWaypoint = false;
    return;
  }
  const Vector3 r = reached->transform()->position();
  // Measured at the reached point: from (0,0) via (10,0) to (20,10) gives about 27 degrees, over
  // 15, so slow.
  slowWaypoint =
      Vector3::Angle(after->transform()->position() - r, next->transform()->position() - r) > maxFullspeedAngle;
}

}  // namespace game
