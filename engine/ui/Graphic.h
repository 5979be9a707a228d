#pragma once
// Anything drawn on a canvas. A graphic with raycastTarget takes pointer hits for its
// object (and so for the widget handlers on it or its parents).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Material name; empty draws with the default UI material.
  std::string material;
  // Alpha of the element's renderer, which widgets set for their own effects (a toggle's
  // check mark); multiplies color.a when drawn.
  float canvasRendererAlpha = 1.0f;

  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object.
  Canvas* canvas() const;
};

}  // namespace engine
