#pragma once
// Draws the mesh of the MeshFilter on its object, or its primitive shape.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

class MeshRenderer : public Renderer {
 public:
  // The mesh drawn: the filter's, null without one.
  const Mesh* drawnMesh() const;

 protected:
  BoundsSource boundsSource() const override;
  Bounds localBoundsFor(const BoundsSource& source) const override;

 private:
  MeshFilter* filter() const;
  mutable Handle<MeshFilter> filter_;
};

// A new object with a MeshFilter holding the primitive's shared mesh and a
// MeshRenderer with the default material, named "Cube", "Sphere", ...
// (the physics module adds colliders in its own version of this).
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
