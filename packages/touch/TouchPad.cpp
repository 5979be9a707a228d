/*
 * Adds up one finger's movement during a frame, or holds a value set by the script, which wins
 * when both are present. The first finger down claims the pad, and the others are ignored until it
 * is let go.
 */
#include "packages/touch/TouchPad.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace packages::touch {

void TouchPad::SetValue(const engine::Vector2& v) {
  scriptedValue_ = v;
  // Setting zero hands the pad back to the finger.
  scripted_ = !(v == engine::Vector2{});
}

void TouchPad::OnPointerDown(engine::PointerEventData& e) {
  if (!isActiveAndEnabled() || finger_ != kNoFinger) return;
  finger_ = e.pointerId;
}

void TouchPad::OnDrag(engine::PointerEventData& e) {
  if (e.pointerId != finger_) return;
  // Pixels to canvas units, so the look speed does not depend on the screen size.
  float scale = std::fabs(transform()->lossyScale().x);
  // Added, as one frame may bring several drags; 30 pixels at scale 1.5 add 20.
  delta_ += scale > 0 ? e.delta / scale : e.delta;
}

void TouchPad::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerId == finger_) finger_ = kNoFinger;
}

void TouchPad::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

void TouchPad::ReleaseControl() {
  finger_ = kNoFinger;
  delta_ = engine::Vector2{};
  scripted_ = false;
  scriptedValue_ = engine::Vector2{};
}

}  // namespace packages::touch
