#pragma once
// Makes a drivable car of a tuned kind: a body box on a rigid body, a wheel
// collider per wheel, the controller, damage, tyre effects, audio and the
// standard input (off until someone drives).
#include <string>

namespace engine {
class GameObject;
}

namespace packages::vehicle {

struct VehicleKind;

struct VehicleBuilder {
  // Wheels are children named "Wheel<axle>L" and "Wheel<axle>R".
  static engine::GameObject* Build(const VehicleKind& kind, const std::string& name);
  // Wheels and numbers of an existing car object (it gets a rigid body and a
  // controller when it has none).
  static void Fit(engine::GameObject* car, const VehicleKind& kind);
};

}  // namespace packages::vehicle
