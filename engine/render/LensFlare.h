#pragma once
// A glare drawn around a light point (car lamps).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class LensFlare : public Behaviour {
 public:
  float brightness = 1.0f;
  float fadeSpeed = 3.0f;
  Color color = Color::white();
  std::string flare;  // the flare asset's name
};

}  // namespace engine
