#pragma once
// Makes a built car one the player can get into: tagged "Car" on the layer
// "Vehicle", an entry volume round it, seat anchors per rider height and the
// ramming driver record (parked: the car is its own driver); with `park`, the car
// is also switched off (kinematic, no input) until someone drives it.
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game {

struct RideableCar {
  // `size` is the car body's box, `center` its centre from the car's origin.
  static void Fit(engine::GameObject* car, const engine::Vector3& size, const engine::Vector3& center,
                  bool park = true);
};

}  // namespace game
