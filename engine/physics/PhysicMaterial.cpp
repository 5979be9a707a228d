/*
 * Merges one surface property of two touching colliders into a single value, once Priority has
 * settled which side's combine mode applies.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

namespace {
// Ranks cannot come from the enum's own numbers: there Multiply is 1 and Minimum 2, so Minimum
// would beat Multiply.
int Priority(PhysicMaterialCombine m) {
  switch (m) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
  }
  return 0;
}
}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
  PhysicMaterialCombine mode = Priority(ma) >= Priority(mb) ? ma : mb;
  switch (mode) {
    case PhysicMaterialCombine::Average: return 0.5f * (a + b);
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return 0.5f * (a + b);
}

}  // namespace engine
