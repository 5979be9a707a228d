#pragma once
// Base of everything drawn: materials, shadows, world bounds and the
// visibility state kept by the Visibility system.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = default;
  ~Renderer() override;

  void OnEnable() override;
  void OnDisable() override;

  // Seen by the main camera at the last evaluation (after LateUpdate).
  bool isVisible() const { return state_->visible; }
  // World-space bounds, cached until the transform or the geometry changes.
  const Bounds& bounds() const;
  Matrix4x4 localToWorldMatrix() const;

  // The first material as this renderer's own copy ("<name> (Instance)"),
  // made on first use; from then on it is also this renderer's shared material.
  std::shared_ptr<Material> material();
  // Every slot as this renderer's own copy.
  std::vector<std::shared_ptr<Material>> materials();
  // What the renderer draws with, without copying.
  std::shared_ptr<Material> sharedMaterial() const;
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  // Setting a material makes it this renderer's own (no copy is made).
  void SetMaterial(std::shared_ptr<Material> m);
  void SetMaterials(std::vector<std::shared_ptr<Material>> m);
  void SetSharedMaterial(std::shared_ptr<Material> m);
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  int sortingOrder = 0;
  int sortingLayerID = 0;

  // A primitive shape drawn at `size` times its unit size; None draws the mesh.
  PrimitiveType primitive() const { return primitive_; }
  const Vector3& primitiveSize() const { return primitiveSize_; }
  void SetPrimitive(PrimitiveType type, const Vector3& size = Vector3::one());

 protected:
  // What the bounds are computed from; a change of any part recomputes them.
  struct BoundsSource {
    const Transform* space = nullptr;  // null: the local bounds are already in world space
    const void* content = nullptr;
    uint64_t contentVersion = 0;
  };
  virtual BoundsSource boundsSource() const;
  // Bounds in the source's space.
  virtual Bounds localBoundsFor(const BoundsSource& source) const;
  // Call when a setting that shapes the bounds changes.
  void InvalidateBounds();

 private:
  friend class Visibility;
  struct State {
    bool visible = false;
    int index = -1;             // slot in the visibility list, -1 when not listed
    uint64_t lodCulled = 0;     // evaluation stamp of a level-of-detail cull
  };
  struct Cache {
    bool valid = false;
    Bounds world;
    const Transform* space = nullptr;
    uint64_t spaceStamp = 0;
    const void* content = nullptr;
    uint64_t contentVersion = 0;
    uint64_t ownVersion = 0;
  };
  static uint64_t NextVersion();

  std::vector<std::shared_ptr<Material>> materials_;
  detail::Fresh<std::vector<bool>> ownMaterial_;  // slots already copied for this renderer
  PrimitiveType primitive_ = PrimitiveType::None;
  Vector3 primitiveSize_{1, 1, 1};
  uint64_t ownVersion_ = NextVersion();
  detail::Fresh<State> state_;
  mutable detail::Fresh<Cache> cache_;
};

// Bounds of a box after a matrix (the box that holds the transformed box).
Bounds TransformBounds(const Bounds& b, const Matrix4x4& m);

}  // namespace engine
