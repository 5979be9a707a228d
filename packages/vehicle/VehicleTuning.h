#pragma once
// Tuning of each kind of car (mass, body, wheels, engine, brakes, suspension)
// and which scene cars use which kind, read from vehicles/tuning.json.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace packages::vehicle {

// Two wheels across the car at one length position.
struct AxleTuning {
  float z = 0;          // along the car from its origin, m (forward positive)
  float y = 0.5f;       // top of the suspension above the car's origin, m
  float halfTrack = 0.75f;
  bool steer = false;
  bool drive = false;
  bool handbrake = false;
};

struct VehicleKind {
  std::string name;
  float mass = 1200;                         // kg
  engine::Vector3 bodySize{1.7f, 1.3f, 4};   // the body's box, m
  engine::Vector3 bodyCenter{0, 0.85f, 0};   // its centre from the car's origin
  engine::Vector3 centerOfMass{0, 0.45f, 0};
  float wheelRadius = 0.32f;
  float wheelMass = 20;
  float suspensionDistance = 0.2f;
  float spring = 35000;   // N/m
  float damper = 3500;    // N s/m
  float suspensionTarget = 0.5f;
  float forwardStiffness = 1;
  float sidewaysStiffness = 1;
  float antiRoll = 0;     // N per m of travel difference across an axle
  std::vector<AxleTuning> axles;
  float motorTorque = 1500;      // N m at the driven wheels together
  float brakeTorque = 3000;      // N m per wheel
  float handbrakeTorque = 4000;  // N m per handbrake wheel
  float topSpeedKmh = 150;
  float reverseSpeedKmh = 25;
  float maxSteerAngle = 35;      // degrees
  int gears = 5;
};

struct VehicleTuning {
  std::map<std::string, VehicleKind> kinds;
  // Scene car name -> kind name (every value names an entry of `kinds`).
  std::map<std::string, std::string> cars;

  const VehicleKind* Kind(const std::string& name) const;
  // The kind of a scene car: the longest `cars` key its object name contains.
  const VehicleKind* KindOfCar(const std::string& objectName) const;

  // Strict: throws VehicleTuningError naming `file` and the entry at the first
  // unknown field, missing or ill-typed value, non-finite or out-of-range
  // number, or car naming a kind that is not there.
  static VehicleTuning Parse(const std::string& text, const std::string& file);
  // The shipped table, read once per engine run; on a fault a log line and an
  // empty table.
  static const VehicleTuning& Shipped();
};

struct VehicleTuningError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace packages::vehicle
