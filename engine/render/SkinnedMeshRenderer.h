#pragma once
// A mesh deformed by bones and blend shapes. Headless, the pose is not
// computed: the bounds are `localBounds` in the root bone's space (the own
// transform without one), which is what visibility needs.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };

class SkinnedMeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // Also takes the mesh's bounds as localBounds unless they were set.
  void SetSharedMesh(std::shared_ptr<Mesh> m);

  std::vector<Handle<Transform>> bones;
  Handle<Transform> rootBone;
  SkinQuality quality = SkinQuality::Auto;
  bool updateWhenOffscreen = false;
  bool skinnedMotionVectors = true;

  // Bounds in the root bone's space.
  Bounds localBounds() const;
  void SetLocalBounds(const Bounds& b);

  // Blend shape weights, 0..100 by convention, indexed as the mesh's shapes
  // (look them up with sharedMesh()->GetBlendShapeIndex(name)).
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

 protected:
  BoundsSource boundsSource() const override;
  Bounds localBoundsFor(const BoundsSource& source) const override;

 private:
  bool CheckShape(int index, const char* what) const;

  std::shared_ptr<Mesh> mesh_;
  Bounds localBounds_;
  bool hasLocalBounds_ = false;
  std::vector<float> weights_;
};

}  // namespace engine
