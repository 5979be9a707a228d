// vehicles/tuning.json, as the game reads it; a table it accepts must hold
// only kinds its cars can name.
#include <cstdlib>

#include "packages/vehicle/VehicleTuning.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    const auto t = packages::vehicle::VehicleTuning::Parse(fuzz::Text(data, size), "vehicles/tuning.json");
    for (const auto& [car, kind] : t.cars)
      if (!t.Kind(kind) || !t.KindOfCar(car)) std::abort();
    for (const auto& [name, k] : t.kinds)
      if (k.axles.size() < 2 || !(k.mass > 0) || !(k.wheelRadius > 0)) std::abort();
  } catch (const packages::vehicle::VehicleTuningError&) {
  }
  return 0;
}
