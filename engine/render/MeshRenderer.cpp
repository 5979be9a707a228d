/*
 * Draws the mesh held by a MeshFilter on the same object, or a primitive shape when one is set,
 * and gives the base Renderer the inputs its bounds cache compares. CreatePrimitive builds an
 * object with both components.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

MeshFilter* MeshRenderer::filter() const {
  MeshFilter* f = filter_.get();
  // A cached filter that sits on another object is rejected and looked up again, so the handle
  // only saves repeated searches.
  if (!f || f->gameObject() != gameObject()) {
    f = GetComponent<MeshFilter>();
    filter_ = f;
  }
  return f;
}

const Mesh* MeshRenderer::drawnMesh() const {
  MeshFilter* f = filter();
  return f ? f->sharedMesh().get() : nullptr;
}

Renderer::BoundsSource MeshRenderer::boundsSource() const {
  const Mesh* m = primitive() == PrimitiveType::None ? drawnMesh() : nullptr;
  // The version makes an in-place edit count as a change although the Mesh pointer stays the same.
  return {transform(), m, m ? m->version() : 0};
}

Bounds MeshRenderer::localBoundsFor(const BoundsSource& source) const {
  if (primitive() != PrimitiveType::None || !source.content) return Renderer::localBoundsFor(source);
  return static_cast<const Mesh*>(source.content)->bounds();
}

GameObject* CreatePrimitive(PrimitiveType type) {
  if (type == PrimitiveType::None) {
    Debug::LogWarning("CreatePrimitive: no primitive type given; making a cube");
    type = PrimitiveType::Box;
  }
  GameObject* go = GameObject::Create(PrimitiveName(type));
  go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::Default());
  r->SetPrimitive(type);
  return go;
}

}  // namespace engine
