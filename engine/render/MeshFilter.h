#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/TransformEpoch.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) {
    ShapeChanged();
    mesh_ = std::move(m);
    own_ = false;
  }
  // This filter's own copy ("<name> Instance"), made on first use.
  std::shared_ptr<Mesh> mesh() {
    if (!own_) {
      ShapeChanged();
      auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
      copy->name = (mesh_ ? mesh_->name : std::string()) + " Instance";
      mesh_ = std::move(copy);
      own_ = true;
    }
    return mesh_;
  }
  void SetMesh(std::shared_ptr<Mesh> m) {
    ShapeChanged();
    mesh_ = std::move(m);
    own_ = true;
  }

 private:
  std::shared_ptr<Mesh> mesh_;
  detail::Fresh<bool> own_ = false;  // a copy starts sharing again
};

}  // namespace engine
