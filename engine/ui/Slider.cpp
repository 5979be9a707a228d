/*
 * Maps a pointer position along one axis to a value, and the value back to anchors. Value changes
 * go through Set, which clamps, skips equal values, moves the rectangles and then notifies, so
 * listeners find the fill and handle already in place. The setters for range, rounding and
 * direction redraw as well, since the same value may then belong elsewhere.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float v) const {
  float c = Mathf::Clamp(v, minValue_, maxValue_);
  return wholeNumbers_ ? Mathf::Round(c) : c;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

void Slider::Set(float v, bool notify) {
  float n = Clamp(v);
  if (n == value_) return;
  value_ = n;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(n);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// A changed range re-clamps the value, which notifies like any other change.
void Slider::SetMinValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
  // Needed even when Set found no change: value 5 stays 5 as the maximum goes from 10 to 20, yet
  // its place moves from 0.5 to 0.25.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* f = fillRect.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Reversed, the fill grows from the far end: n = 0.3 spans 0.7..1 instead of 0..0.3.
    if (reversed()) {
      mn[a] = 1 - n;
    } else {
      mx[a] = n;
    }
    f->SetAnchorMin(mn);
    f->SetAnchorMax(mx);
  }
  if (RectTransform* h = handleRect.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    mn[a] = mx[a] = reversed() ? 1 - n : n;
    h->SetAnchorMin(mn);
    h->SetAnchorMax(mx);
  }
}

void Slider::DragTo(const PointerEventData& e) {
  RectTransform* area = nullptr;
  // The fill's parent is measured because the fill's anchors are fractions of it.
  if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = RectTransform::Ensure(gameObject());
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  Rect r = area->rect();
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  // With r.x = -100, a width of 200 and local.x = 50, t is 0.75; a reversed slider then takes
  // 0.25.
  float t = ((a == 0 ? local.x - r.x : local.y - r.y)) / size;
  t = Mathf::Clamp01(t);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  DragTo(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  DragTo(e);
}

// Lets UISystem::PointerMove start the drag at the first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine
