/*
 * Turns one finger's offset from a centre into a vector no longer than 1. OnPointerDown claims the
 * finger and fixes the centre, Follow works out the value on the press and on each drag, and
 * lifting that finger or ReleaseControl returns it to zero.
 */
#include "packages/touch/TouchStick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace packages::touch {

using engine::Vector2;

void TouchStick::SetValue(const Vector2& v) { value_ = v.magnitude() > 1.0f ? v.normalized() : v; }

void TouchStick::Follow(const Vector2& screen) {
  engine::RectTransform* rt = engine::RectTransform::Ensure(gameObject());
  float units = radius > 0 ? radius : rt->rect().width * 0.5f;
  // Screen-space UI: world units are pixels, so the scale is canvas units to pixels.
  float pixels = units * std::fabs(transform()->lossyScale().x);
  if (pixels <= 0) {
    value_ = Vector2{};
    return;
  }
  Vector2 d = (screen - centre_) / pixels;
  // With a reach of 100 pixels, an offset of (30, 40) gives (0.3, 0.4), and (300, 400) is cut to
  // (0.6, 0.8).
  if (d.magnitude() > 1.0f) d = d.normalized();
  value_ = d.magnitude() < deadZone ? Vector2{} : d;
}

void TouchStick::OnPointerDown(engine::PointerEventData& e) {
  if (!isActiveAndEnabled() || finger_ != kNoFinger) return;
  finger_ = e.pointerId;
  Vector2 c;
  // A dynamic stick is centred where the finger lands, so it reads zero until the finger moves.
  if (dynamic || !engine::RectTransformUtility::ScreenCenter(gameObject(), c)) c = e.position;
  centre_ = c;
  Follow(e.position);
}

void TouchStick::OnDrag(engine::PointerEventData& e) {
  if (e.pointerId == finger_) Follow(e.position);
}

void TouchStick::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerId != finger_) return;
  finger_ = kNoFinger;
  value_ = Vector2{};
}

// The knob follows the finger from the first pixel.
void TouchStick::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

void TouchStick::ReleaseControl() {
  finger_ = kNoFinger;
  value_ = Vector2{};
}

}  // namespace packages::touch
