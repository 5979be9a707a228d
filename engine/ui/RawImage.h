#pragma once
#include <string>

#include "engine/math/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture on a canvas (a camera's render target, a picture), by texture name.
class RawImage : public Graphic {
 public:
  std::string texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
