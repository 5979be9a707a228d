#pragma once
// A light source. Headless it only carries its settings for the front end.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };

class Light : public Behaviour {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;  // degrees, the full cone
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
  float bounceIntensity = 1.0f;
  LightRenderMode renderMode = LightRenderMode::Auto;
  int32_t cullingMask = kAllLayers;

  bool castsShadows() const { return shadows != LightShadows::None; }
};

}  // namespace engine
