#pragma once
// The traffic brain of a town car: each physics step it steers the vehicle
// controller at its waypoint tracker, slows in turns, and brakes for whatever
// its obstacle sensor holds.
#include "engine/core/GameObject.h"

namespace packages::vehicle {
class VehicleController;
}

namespace game {

class USR_AICarObstacleSensor;
class USR_WaypointTracker;

class USR_AICar : public engine::Behaviour {
 public:
  engine::Handle<USR_WaypointTracker> tracker;
  engine::Handle<USR_AICarObstacleSensor> obstacleSensor;
  engine::Handle<packages::vehicle::VehicleController> vehicleController;
  float maxFullSpeed = 50.0f;  // km/h, straight road
  float maxSlowSpeed = 25.0f;  // km/h, turns
  float SpeedP = 1;            // steering factor of the last step
  bool slowON = false;         // the car steered hard in the last step
  float MaxSpeedOriginal = 0.0f;  // m/s, the controller's own forward top speed

  static float KmhToMs(float kmh) { return kmh * 1000.0f / 3600.0f; }

  // What one step asks of the controller.
  struct Drive {
    float steerInput = 0, throttleInput = 0, brakeInput = 0;
    float maxSpeedForward = 0;  // m/s
    float SpeedP = 1;
    bool slowON = false;
  };
  // `toTarget` runs from the car to its tracker; `speed` is forward-signed m/s.
  Drive Step(const engine::Vector3& forward, const engine::Vector3& up, const engine::Vector3& toTarget, float speed,
             float maxSteerAngle, bool slowWaypoint, bool obstacle) const;

  // The controller's forward top speed back to full speed.
  void ResetSpeed();

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

}  // namespace game
