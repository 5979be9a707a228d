#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite on a canvas (by sprite name), optionally filled part way like a gauge.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float v);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
