/*
 * Turns requested positions into clamped, stepped values, counting and announcing only real
 * changes.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/math/Mathf.h"

namespace engine {

void Scrollbar::Set(float v, bool notify) {
  float n = Mathf::Clamp01(v);
  if (numberOfSteps > 1) {
    float steps = static_cast<float>(numberOfSteps - 1);
    // With 5 steps the divisor is 4, so 0.6 gives Round(2.4) / 4 = 0.5.
    n = Mathf::Round(n * steps) / steps;
  }
  if (n == value_) return;
  value_ = n;
  ++version_;
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }
void Scrollbar::SetSize(float v) { size_ = Mathf::Clamp01(v); }

}  // namespace engine
