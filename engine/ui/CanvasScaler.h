#pragma once
// How a screen-space canvas scales with the screen: a fixed pixel size, or the layout's
// reference resolution stretched to the screen by width, height or a blend of both.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  Vector2 referenceResolution{1280.0f, 720.0f};
  // 0 matches the width, 1 the height; between blends them logarithmically.
  float matchWidthOrHeight = 0.0f;

  // Canvas units to screen pixels for a screen of this size.
  float ComputeScaleFactor(const Vector2& screenSize) const;
};

}  // namespace engine
