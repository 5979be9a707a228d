/*
 * Steers a car at a moving target point and picks full throttle or full brake. FixedUpdate gathers
 * the inputs, Step works out the answer without touching any state, and the result is copied to
 * the vehicle controller. The controller's top speed is borrowed while this runs: Start saves it
 * and OnDisable gives it back.
 */
#include "vehicles/USR_AICar.h"

#include <cmath>

#include "packages/vehicle/VehicleController.h"
#include "vehicles/USR_AICarObstacleSensor.h"
#include "vehicles/USR_WaypointTracker.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

USR_AICar::Drive USR_AICar::Step(const Vector3& forward, const Vector3& up, const Vector3& toTarget, float speed,
                                 float maxSteerAngle, bool slowWaypoint, bool obstacle) const {
  Drive d;
  const Vector3 dir = toTarget.normalized();
  const float angle = Vector3::Angle(forward, dir);
  const float turn = Vector3::Dot(Vector3::Cross(forward, dir), up);
  const float side = turn > 0 ? 1.0f : (turn < 0 ? -1.0f : 0.0f);
  // Steering weakens with speed: factor 1 at rest, 0.5 at 4 m/s, and 0.2 from 6.4 m/s on.
  d.SpeedP = Mathf::Clamp(1 - 0.125f * speed, 0.2f, 1.0f);
  const float a = angle * side;
  const float steering = std::fabs(a) > maxSteerAngle ? (a > 0 ? 1.0f : -1.0f) : a / maxSteerAngle;
  d.steerInput = d.SpeedP * steering;
  // A steer limit of 0 with the target dead ahead divides 0 by 0; the NaN must not reach the
  // controller.
  if (!std::isfinite(d.steerInput)) d.steerInput = 0;
  d.slowON = std::fabs(d.steerInput) > 0.2f;
  d.maxSpeedForward = KmhToMs(slowWaypoint || d.slowON ? maxSlowSpeed : maxFullSpeed);
  if (obstacle || speed > d.maxSpeedForward) {
    d.brakeInput = 1;
    d.throttleInput = 0;
  } else {
    d.brakeInput = 0;
    d.throttleInput = 1;
  }
  return d;
}

void USR_AICar::Start() {
  if (!vehicleController) vehicleController = GetComponent<packages::vehicle::VehicleController>();
  // Has to be saved before the first FixedUpdate, which overwrites it.
  if (auto* c = vehicleController.get()) MaxSpeedOriginal = c->maxSpeedForward;
  started_ = true;
}

void USR_AICar::FixedUpdate() {
  packages::vehicle::VehicleController* c = vehicleController.get();
  USR_WaypointTracker* t = tracker.get();
  if (!c || !t) return;
  USR_AICarObstacleSensor* sensor = obstacleSensor.get();
  const engine::Transform* me = transform();
  const Drive d = Step(me->forward(), me->up(), t->transform()->position() - me->position(), c->speed(),
                       c->maxSteerAngle, t->slowWaypoint, sensor && sensor->obstacleDetected);
  if (sensor) {
    // Keeps the sensor's own Update from advancing the same timers a second time.
    sensor->tickedByBrain = true;
    sensor->Tick(engine::Time::fixedDeltaTime());
  }
  SpeedP = d.SpeedP;
  slowON = d.slowON;
  c->steerInput = d.steerInput;
  c->throttleInput = d.throttleInput;
  c->brakeInput = d.brakeInput;
  c->maxSpeedForward = d.maxSpeedForward;
}

// Lasts until the next FixedUpdate, which sets the limit again.
void USR_AICar::ResetSpeed() {
  if (auto* c = vehicleController.get()) c->maxSpeedForward = KmhToMs(maxFullSpeed);
}

void USR_AICar::OnDisable() {
  // The sensor keeps its own time again.
  if (USR_AICarObstacleSensor* sensor = obstacleSensor.get()) sensor->tickedByBrain = false;
  // Before Start has run, MaxSpeedOriginal is still 0, and restoring that would leave the car
  // unable to drive.
  packages::vehicle::VehicleController* c = vehicleController.get();
  if (!c || !started_) return;
  c->maxSpeedForward = MaxSpeedOriginal;
  // Whoever takes the wheel starts with the pedals let go.
  c->throttleInput = 0;
  c->steerInput = 0;
}

}  // namespace game
