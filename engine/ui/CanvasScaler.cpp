/*
 * Turns a screen size into a canvas scale, falling back to 1 when a size or fixed factor isn't
 * positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float w = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms balances doubling against halving: a 2560x720 screen on a 1280x720
  // reference at match 0.5 gives 2^0.5, about 1.41.
  return std::pow(2.0f, logW + (logH - logW) * w);
}

}  // namespace engine
