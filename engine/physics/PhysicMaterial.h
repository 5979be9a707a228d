#pragma once
#include <memory>
#include <string>

namespace engine {

// How the values of two touching colliders are combined. When the two modes
// differ, the later one in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

// Surface settings of a collider. Colliders share a material through a
// shared_ptr, so editing it changes every collider that uses it; new contacts
// pick up the values.
struct PhysicMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  PhysicMaterial() = default;
  explicit PhysicMaterial(std::string n) : name(std::move(n)) {}

  // Combined value of one property for a pair of materials.
  static float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

using PhysicMaterialPtr = std::shared_ptr<PhysicMaterial>;

}  // namespace engine
