/*
 * Supplies the bounds and blend shape weights of a skinned mesh. Bounds set by hand win over the
 * mesh's own, and boundsSource tells the base class which transform and mesh version they depend
 * on. Weights are checked against the current mesh and dropped when the mesh is replaced.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  weights_.clear();
  InvalidateBounds();
}

// The mesh's bounds are read on each call, not copied, so a new mesh takes effect at once.
Bounds SkinnedMeshRenderer::localBounds() const {
  if (hasLocalBounds_) return localBounds_;
  return mesh_ ? mesh_->bounds() : Bounds();
}

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& b) {
  localBounds_ = b;
  hasLocalBounds_ = true;
  InvalidateBounds();
}

Renderer::BoundsSource SkinnedMeshRenderer::boundsSource() const {
  const Transform* space = rootBone.get();
  if (!space) space = transform();
  // Hand-set bounds don't depend on the mesh, so none is reported and its version counts as 0.
  const Mesh* m = hasLocalBounds_ ? nullptr : mesh_.get();
  return {space, m, m ? m->version() : 0};
}

Bounds SkinnedMeshRenderer::localBoundsFor(const BoundsSource&) const {
  if (primitive() != PrimitiveType::None) return Renderer::localBoundsFor({});
  return localBounds();
}

bool SkinnedMeshRenderer::CheckShape(int index, const char* what) const {
  int count = mesh_ ? mesh_->blendShapeCount() : 0;
  if (index >= 0 && index < count) return true;
  Debug::LogWarning(std::string(what) + ": blend shape " + std::to_string(index) + " out of range on " +
                    (gameObject() ? gameObject()->name : std::string("?")) + " (" + std::to_string(count) +
                    " shapes)");
  return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!CheckShape(index, "GetBlendShapeWeight")) return 0.0f;
  return static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!CheckShape(index, "SetBlendShapeWeight")) return;
  // Grows on demand: setting shape 3 first makes four weights, with 0 to 2 at zero. Shapes past
  // the end read as 0.
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
  weights_[static_cast<size_t>(index)] = weight;
}

}  // namespace engine
