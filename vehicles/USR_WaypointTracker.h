#pragma once
// The point a traffic car steers at: it sits on the car's target waypoint and
// hops on to a successor once the car (its parent) comes near, telling the
// car to slow when the hop after that turns sharply.
#include "engine/core/GameObject.h"

namespace game {

class USR_Waypoint;

class USR_WaypointTracker : public engine::Behaviour {
 public:
  engine::Handle<USR_Waypoint> waypointTarget;
  float maxNearDistance = 2;     // metres
  float maxFullspeedAngle = 15;  // degrees
  bool slowWaypoint = false;
  // The hop after the target, drawn when the target was: the car drives to it
  // next, so the slowing it caused matches the road taken.
  engine::Handle<USR_Waypoint> nextWaypoint;

  void Update() override { Track(); }
  // One frame's hop test and move.
  void Track();
  // Heads for `next` from `reached`: draws the hop after it and whether the
  // turn there calls for the slow speed.
  void Aim(USR_Waypoint* reached, USR_Waypoint* next);

 private:
  bool warned_ = false;  // a dead end is reported once
};

}  // namespace game
