/*
 * Keeps a renderer's materials, its place in the Visibility list and its cached world bounds.
 * Bounds are rebuilt on request: boundsSource names the inputs, localBoundsFor measures them, and
 * TransformBounds moves the result into world space. Subclasses override the first two to supply
 * their own geometry. Materials are shared until material() or materials() copies a slot, and a
 * flag per slot records which ones are already this renderer's own.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformEpoch.h"
#include "engine/render/Visibility.h"

namespace engine {

uint64_t Renderer::NextVersion() {
  static uint64_t v = 0;
  // Incrementing first means 0 is never handed out, so it stays distinct as the cache's initial
  // ownVersion.
  return ++v;
}

Renderer::~Renderer() {
  if (state_->index >= 0) Visibility::Get().Remove(this, false);
}

void Renderer::OnEnable() {
  // Templates stay out of the visibility list, so they are not considered for drawing.
  if (gameObject()->isTemplate()) return;
  Visibility::Get().Add(this);
}

void Renderer::OnDisable() { Visibility::Get().Remove(this, true); }

Matrix4x4 Renderer::localToWorldMatrix() const { return transform()->localToWorldMatrix(); }

Renderer::BoundsSource Renderer::boundsSource() const { return {transform(), nullptr, 0}; }

Bounds Renderer::localBoundsFor(const BoundsSource&) const {
  if (primitive_ == PrimitiveType::None) return Bounds();
  Bounds b = PrimitiveBounds(primitive_);
  b.extents = Vector3::Scale(b.extents, primitiveSize_);
  return b;
}

void Renderer::InvalidateBounds() {
  // A fresh number makes the cached ownVersion differ, which forces the next bounds() call to
  // recompute.
  ownVersion_ = NextVersion();
  ShapeChanged();
}

const Bounds& Renderer::bounds() const {
  BoundsSource src = boundsSource();
  Cache& c = cache_.value;
  uint64_t stamp = src.space ? src.space->changeStamp() : 0;
  // Every input must match. A new input to the bounds needs a field here and in the store below,
  // or stale bounds would be returned.
  if (c.valid && c.space == src.space && c.spaceStamp == stamp && c.content == src.content &&
      c.contentVersion == src.contentVersion && c.ownVersion == ownVersion_) {
    return c.world;
  }
  Bounds local = localBoundsFor(src);
  c.world = src.space ? TransformBounds(local, src.space->localToWorldMatrix()) : local;
  c.valid = true;
  c.space = src.space;
  c.spaceStamp = stamp;
  c.content = src.content;
  c.contentVersion = src.contentVersion;
  c.ownVersion = ownVersion_;
  return c.world;
}

void Renderer::SetPrimitive(PrimitiveType type, const Vector3& size) {
  primitive_ = type;
  primitiveSize_ = size;
  InvalidateBounds();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(Material::Default());
  }
  auto& own = ownMaterial_.value;
  // Slots added since the last call start as not owned, so they are still copied on first use.
  own.resize(materials_.size(), false);
  if (!own[0]) {
    auto copy = std::make_shared<Material>(materials_[0] ? *materials_[0] : *Material::Default());
    copy->name = (materials_[0] ? materials_[0]->name : std::string("Default-Material")) + " (Instance)";
    materials_[0] = std::move(copy);
    own[0] = true;
  }
  return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  auto& own = ownMaterial_.value;
  own.resize(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) {
    // Skipping owned slots keeps repeated calls from copying again and preserves edits made to
    // earlier copies.
    if (own[i]) continue;
    // An empty slot gets a copy of the default material, so the returned list holds no nulls.
    const Material& src = materials_[i] ? *materials_[i] : *Material::Default();
    auto copy = std::make_shared<Material>(src);
    copy->name = src.name + " (Instance)";
    materials_[i] = std::move(copy);
    own[i] = true;
  }
  return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
  auto& own = ownMaterial_.value;
  own.resize(materials_.size(), false);
  own[0] = true;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  ownMaterial_.value.assign(materials_.size(), true);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
  auto& own = ownMaterial_.value;
  own.resize(materials_.size(), false);
  own[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  ownMaterial_.value.assign(materials_.size(), false);
}

Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
  Bounds out;
  out.center = MultiplyPoint(m, b.center);
  const Vector3& e = b.extents;
  for (int i = 0; i < 3; ++i) {
    // Absolute values add up each axis's largest reach whatever its sign. Turning extents (1, 1,
    // 0) by 45 degrees about z gives x = 0.707 + 0.707 = 1.414. Translation affects only the
    // center.
    out.extents[i] = std::fabs(m[0][i]) * e.x + std::fabs(m[1][i]) * e.y + std::fabs(m[2][i]) * e.z;
  }
  return out;
}

}  // namespace engine
