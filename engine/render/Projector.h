#pragma once
// Projects a material onto what lies in front of it (blob shadows).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Projector : public Behaviour {
 public:
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  float fieldOfView = 60.0f;
  float aspectRatio = 1.0f;
  bool orthographic = false;
  float orthographicSize = 10.0f;
  int32_t ignoreLayers = 0;
  std::shared_ptr<Material> material;
};

}  // namespace engine
