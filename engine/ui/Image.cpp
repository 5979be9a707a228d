/*
 * Keeps the fill amount within 0 to 1, whatever the caller passes.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

}  // namespace engine
