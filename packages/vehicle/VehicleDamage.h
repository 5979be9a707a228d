#pragma once
// Dents in the car's meshes where it is hit, and the repair that takes them out.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class MeshFilter;
class Mesh;
}  // namespace engine

namespace packages::vehicle {

class VehicleController;

class VehicleDamage : public engine::Behaviour {
 public:
  float minSpeed = 4;         // m/s of impact speed below which nothing dents
  float depthPerSpeed = 0.01f;  // m of dent per m/s above minSpeed
  float maxDepth = 0.15f;     // m, deepest a vertex is pushed from where it was made
  float radius = 0.8f;        // m around the impact point that dents
  // The meshes that dent; all under the car when empty at start.
  std::vector<engine::Handle<engine::MeshFilter>> meshes;

  // Dents the meshes at the controller's summed impacts.
  void ApplyImpact(const VehicleController& controller);
  // Dents at a world point, pushed along a world direction, `depth` metres at the point.
  void Dent(const engine::Vector3& point, const engine::Vector3& direction, float depth);
  // Every mesh back as it was made.
  void Repair();
  bool deformed() const { return dents_ > 0; }
  int dents() const { return dents_; }

  void Start() override;

 private:
  struct Original {
    engine::Handle<engine::MeshFilter> filter;
    std::shared_ptr<engine::Mesh> mesh;        // the instance this component dents
    std::vector<engine::Vector3> vertices;     // as made
  };
  Original* OriginalOf(engine::MeshFilter* filter);
  engine::detail::Fresh<std::vector<Original>> originals_;
  engine::detail::Fresh<int> dents_ = 0;
};

}  // namespace packages::vehicle
